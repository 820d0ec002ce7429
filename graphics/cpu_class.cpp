/*
 * Settles the processor class once per run, from a valid one-digit environment override or else
 * the platform probe, and makes the matching surface variant.
 */
#include <cstdlib>

#include "graphics/dib32.h"
#include "platform/cpu.h"

int DetectCpuClass() {
  static const int cls = [] {
    if (const char* forced = std::getenv("NUPIRA_CPU_CLASS")) {
      if (forced[0] >= '1' && forced[0] <= '4' && forced[1] == '\0') return forced[0] - '0';
    }
    return platform::CpuClassification();
  }();
  return cls;
}

CDIB32Base* CreateDIB32Surface() {
  switch (DetectCpuClass()) {
    case 1:
    case 2: return new CDIB32P5();
    case 3: return new CDIB32PMMX();
    default: return new CDIB32P6();
  }
}

// mjsim: drives the mahjong engine from the shell.
//   mjsim eval   one hand a line on stdin -> one JSON object a line (yaku, han, fu, points, payments)
//   mjsim waits  one 13-tile hand a line  -> {"shanten":..,"tenpai":..,"waits":".."}
#include <iconv.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/mjsim/mjline.h"
#include "tools/mjsim/play.h"

using namespace mjsim;

namespace {

// Length of the well-formed UTF-8 sequence at s[i], 0 when the bytes there are not one.
size_t Utf8Length(const std::string& s, size_t i) {
    // Reads past the end give 0, which is below 0x80, so a sequence cut off by the end of the
    // string fails its continuation test.
    const auto at = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const unsigned c = at(i);
    const auto cont = [&](size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) { return at(k) >= lo && at(k) <= hi; };
    if (c >= 0xC2 && c <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        // Two leads narrow the second byte: E0 needs A0 or more to rule out overlong forms, and ED
        // stops at 9F to keep out the surrogates D800-DFFF.
        const unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
        return cont(i + 1, lo, hi) && cont(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        // F0 needs 90 or more against overlong forms; F4 stops at 8F so that nothing above
        // U+10FFFF passes.
        const unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        return cont(i + 1, lo, hi) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

// A JSON string body: quotes, backslashes and control bytes escaped; well-formed UTF-8 kept; any
// other byte (a Shift-JIS byte of the input, say) written as \u00XX, so the line stays valid
// UTF-8.
std::string JsonEscape(const std::string& s) {
    std::string o;
    // The loop header has no step: the branch taken advances i by what it consumed, one byte or a
    // whole UTF-8 sequence.
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '"' || c == '\\') {
            o += '\\';
            o += static_cast<char>(c);
            ++i;
        } else if (c < 0x20 || c == 0x7F) {
            char b[8];
            std::snprintf(b, sizeof b, "\\u%04x", c);
            o += b;
            ++i;
        } else if (c < 0x80) {
            o += static_cast<char>(c);
            ++i;
        } else if (size_t n = Utf8Length(s, i)) {
            o.append(s, i, n);
            i += n;
        } else {
            char b[8];
            std::snprintf(b, sizeof b, "\\u%04x", c);
            o += b;
            ++i;
        }
    }
    return o;
}

// When iconv cannot convert the name, the raw bytes come back unchanged and JsonEscape still makes
// a valid string of them.
std::string SjisToUtf8(const char* s) {
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return s;
    // One half-width katakana byte grows to three bytes of UTF-8, so four per input byte leaves
    // room to convert in a single call.
    std::string in(s), out(in.size() * 4 + 8, '\0');
    char* ip = in.data();
    char* op = out.data();
    size_t il = in.size(), ol = out.size();
    size_t r = iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1)) return s;
    // iconv counts ol down as it writes, so the difference is the length produced.
    out.resize(out.size() - ol);
    return out;
}

// An error object means the hand could not be evaluated. A hand that was evaluated but does not
// win keeps the full set of keys, with zeros, an empty yaku list and an empty pay object.
std::string Eval(const Hand& h) {
    EvalOut r;
    std::string err;
    if (!RunEval(h, r, err)) return "{\"error\":\"" + JsonEscape(err) + "\"}";
    const bool win = r.result == 1;
    std::ostringstream o;
    o << "{\"result\":" << r.result << ",\"yaku\":[";
    if (win)
        for (int i = 0; i < r.ev.vYaku.size(); ++i) {
            const SYAKU_INFO& y = r.ev.vYaku[i];
            if (i) o << ",";
            o << "[" << y.id << "," << y.han << ",\"" << JsonEscape(SjisToUtf8(y.name)) << "\"]";
        }
    o << "],\"han\":" << (win ? r.ev.nHan : 0) << ",\"fu\":" << (win ? r.ev.nFu : 0)
      << ",\"limit\":" << (win ? r.ev.nLimit : 0) << ",\"value\":" << (win ? r.ev.nPoints : 0) << ",\"pay\":{";
    // A dealer's self-draw has one price for all three payers. Another seat's has two: payDealer
    // 2000 and payOther 1000 print as "dealer":2000,"other":1000.
    if (win) {
        if (!r.tsumo)
            o << "\"ron\":" << r.ron;
        else if (r.dealer)
            o << "\"other\":" << r.payOther;
        else
            o << "\"dealer\":" << r.payDealer << ",\"other\":" << r.payOther;
    }
    o << "}}";
    return o.str();
}

// The word ron passes this check, because it merely leaves h.tsumo false.
std::string Waits(const Hand& h) {
    if (h.hasWin || h.tsumo) return "{\"error\":\"waits takes a 13-tile hand without win= or tsumo\"}";
    Arrays a;
    std::string err;
    if (!BuildArrays(h, false, a, err)) return "{\"error\":\"" + JsonEscape(err) + "\"}";
    int c[34];
    CountKindsWithMelds(a.hand, a.meld, c);
    CMarjongTenpai t;
    int sh = CalcShanten(c);
    bool tenpai = t.IsTenpai(a.hand, a.meld);
    // GetWaits has to run before the output is built, since KindsString reads t.abWait.
    t.GetWaits(a.hand, a.meld);
    std::ostringstream o;
    o << "{\"shanten\":" << sh << ",\"tenpai\":" << (tenpai ? "true" : "false") << ",\"waits\":\""
      << KindsString(t.abWait) << "\"}";
    return o.str();
}

}  // namespace

int main(int argc, char** argv) {
    // The shift by one makes the subcommand name argv[0], so PlayMain and ReplayMain can start
    // reading options at 1.
    if (argc >= 2 && std::strcmp(argv[1], "play") == 0) return PlayMain(argc - 1, argv + 1);
    if (argc >= 2 && std::strcmp(argv[1], "replay") == 0) return ReplayMain(argc - 1, argv + 1);
    if (argc < 2 || (std::strcmp(argv[1], "eval") != 0 && std::strcmp(argv[1], "waits") != 0)) {
        std::fprintf(stderr,
                     "usage: mjsim eval   < hands   (one hand a line: tiles, melds, win=, tsumo|ron, ...)\n"
                     "       mjsim waits  < hands   (one 13-tile hand a line)\n"
                     "       mjsim play --games N --seed S [--skill FILE] [--record DIR] [--check]\n"
                     "       mjsim replay DIR [--compare]\n");
        return 2;
    }
    const bool eval = std::strcmp(argv[1], "eval") == 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Blank lines get no answer, so a caller that pairs input with output must not count them.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        // A new Hand for each line keeps flags, melds and rules from leaking into the next one.
        Hand h;
        std::string err;
        if (!ParseLine(line, h, err)) {
            std::cout << "{\"error\":\"" << JsonEscape(err) << "\"}\n";
        } else {
            std::cout << (eval ? Eval(h) : Waits(h)) << "\n";
        }
        // Flushed per line so that a program talking through a pipe gets its answer before it
        // sends the next hand.
        std::cout.flush();
    }
    return 0;
}

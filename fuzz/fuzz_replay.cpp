// The replay file load: header, lengths, seats and the two streams.
#include <cstddef>
#include <cstdint>

#include "frame/file.h"
#include "game/replay_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const uint8_t kNone = 0;
    const int id = CFile::RegisterMemoryBlock(size ? data : &kNone, uint32_t(size));
    CReplayData r;
    const int rc = r.LoadFile(CFile::MemoryBlockName(id));
    CFile::UnregisterMemoryBlock(id);
    if (rc == 0) {
        // What the tables read of a loaded replay.
        volatile size_t sink = r.GetStream1().GetData().size() + r.GetStream2().GetData().size();
        for (const _tagSeat& s : r.seats) sink = sink + s.name.size() + size_t(s.chara * 4 + s.variant) + size_t(s.partner + 1);
        // Nested records of stream 1, read the way the watching table reads them.
        CArchiveStream& s1 = r.GetStream1();
        s1.SetStoring(false);
        s1.SetPosition(0);
        for (int k = 0; k < 64 && size_t(s1.GetPosition()) < s1.GetData().size() && !s1.IsError(); ++k) {
            CArchiveStream rec;
            s1.SerializeStream(rec);
            sink = sink + rec.GetData().size();
        }
        (void)sink;
    }
    return 0;
}

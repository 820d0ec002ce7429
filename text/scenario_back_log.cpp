/*
 * Keeps copies of the scenario pages, newest at the front, with a cursor that walks toward older
 * ones. AddLog stores a page and trims the list, BackPage and BackPages move the cursor, and
 * GetLog hands out the entry it rests on. A successful move switches back-log mode on; while the
 * mode is off, the next move starts again from the newest page.
 */
#include "text/scenario_back_log.h"

#include <cstring>

namespace {

// The first "<HR>" at or after p, in any ASCII case (the layout ends a page at any case).
const char* FindPageEnd(const char* p) {
    for (; *p; ++p) {
        // The tests run left to right and stop at a terminating zero, so a text ending in "<H" is
        // not read past its end.
        if (p[0] == '<' && (p[1] | 0x20) == 'h' && (p[2] | 0x20) == 'r' && p[3] == '>') return p;
    }
    return nullptr;
}

}  // namespace

void CScenarioDrawBackLogManager::Clear() {
    logs_.clear();
    cursor_ = logs_.end();
    backlog_mode_ = false;
}

int CScenarioDrawBackLogManager::BackPage() {
    if (!backlog_mode_) cursor_ = logs_.begin();
    if (logs_.empty() || cursor_ == logs_.end() || std::next(cursor_) == logs_.end()) return 1;
    ++cursor_;
    backlog_mode_ = true;
    return 0;
}

int CScenarioDrawBackLogManager::BackPages(int n) {
    if (logs_.empty()) return 1;
    if (!backlog_mode_) cursor_ = logs_.begin();
    // With n = 0 the cursor stays on the newest log and the mode still goes on.
    for (int i = 0; i < n; ++i) {
        if (cursor_ == logs_.end() || std::next(cursor_) == logs_.end()) return 1;
        ++cursor_;
    }
    backlog_mode_ = true;
    return 0;
}

smart_ptr<CScenarioDrawBackLogManager::CLog> CScenarioDrawBackLogManager::GetLog() {
    if (cursor_ == logs_.end()) return smart_ptr<CLog>();
    return *cursor_;
}

int CScenarioDrawBackLogManager::AddLog(const CTextDrawContext& context) {
    if (!enabled_) return 0;
    if (context.read == nullptr) return 1;
    const char* end = FindPageEnd(context.read);
    if (end == nullptr) return 1;
    end += 4;

    smart_ptr<CLog> log(new CLog);
    log->text_.assign(context.read, end);
    log->text_.push_back('\0');
    log->context_ = smart_ptr<CTextDrawContext>(new CTextDrawContext(context));
    // The copied context is pointed at the log's own text, so text_ must not be resized
    // afterwards.
    log->context_->SetText(log->text_.data());

    // The cursor stays on its log; an iterator of std::list survives insertions.
    logs_.push_front(log);
    if (logs_.size() > max_) {
        List::iterator last = std::prev(logs_.end());
        // GetLog then answers empty instead of reading an erased node.
        if (cursor_ == last) cursor_ = logs_.end();
        logs_.erase(last);
    }
    return 0;
}

#pragma once
// The scenario pages shown so far, newest first: each log holds a copy of the page's text up to
// and including its "<HR>" and the text context at which the page began.
#include <cstdint>
#include <list>
#include <vector>

#include "frame/smart_ptr.h"
#include "text/text_draw.h"

class CScenarioDrawBackLogManager {
public:
    class CLog {
    public:
        CLog() = default;
        virtual ~CLog() = default;
        CLog(const CLog&) = delete;
        CLog& operator=(const CLog&) = delete;

        smart_ptr<CTextDrawContext> GetContext() const { return context_; }
        // The page text with its "<HR>" and a terminating zero.
        const std::vector<char>& GetText() const { return text_; }

    private:
        friend class CScenarioDrawBackLogManager;
        std::vector<char> text_;
        smart_ptr<CTextDrawContext> context_;
    };

    CScenarioDrawBackLogManager() = default;
    virtual ~CScenarioDrawBackLogManager() = default;
    CScenarioDrawBackLogManager(const CScenarioDrawBackLogManager&) = delete;
    CScenarioDrawBackLogManager& operator=(const CScenarioDrawBackLogManager&) = delete;

    virtual void SetEnable(bool on) { enabled_ = on; }
    virtual void SetBackLogMode(bool on) { backlog_mode_ = on; }
    // Takes effect at the next log added.
    virtual void SetMax(uint32_t n) { max_ = n; }
    virtual bool IsEnable() const { return enabled_; }
    virtual bool IsBackLogMode() const { return backlog_mode_; }
    virtual uint32_t GetMax() const { return max_; }
    // Drops every log; back-log mode off.
    virtual void Clear();
    // Cursor one log older: 0 moved (back-log mode on), 1 not possible.
    virtual int BackPage();
    // Cursor n logs older than the newest: 0 (back-log mode on) or 1.
    virtual int BackPages(int n);
    // The log at the cursor (empty outside the list).
    virtual smart_ptr<CLog> GetLog();
    // Logs the page that begins at `context`: 0 logged or logging disabled, 1 no "<HR>" ends it.
    virtual int AddLog(const CTextDrawContext& context);

    int GetCount() const { return int(logs_.size()); }

private:
    using List = std::list<smart_ptr<CLog>>;
    List logs_;
    List::iterator cursor_ = logs_.end();
    bool enabled_ = true;
    bool backlog_mode_ = false;
    uint32_t max_ = 100;
};

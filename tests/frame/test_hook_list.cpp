/*
 * Checks in which order CWinHookList calls its hooks, when it stops, and what an edit of the list
 * during a dispatch does. The recording hooks and the default handler append their names to the
 * shared g_calls, so one vector comparison proves both who ran and in what order. The log outlives
 * a test, so it is cleared right before each dispatch that is measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/win_hook.h"

namespace {

std::vector<std::string> g_calls;

struct RecordingHook : CWinHook {
    RecordingHook(std::string n, int32_t r) : name(std::move(n)), result(r) {}
    int32_t WndProc(WindowHandle, uint32_t, MsgParam, MsgParam) override {
        g_calls.push_back(name);
        return result;
    }
    std::string name;
    int32_t result;
};

int32_t RecordingDefault(WindowHandle, uint32_t, MsgParam, MsgParam) {
    g_calls.push_back("default");
    // No hook in the cases returns 7, so this result can only have come from the default handler.
    return 7;
}

struct Case {
    int32_t window, app, other1, other2;
    std::vector<std::string> calls;
    int32_t result;
};

TEST(HookList, DispatchOrderAndFirstNonZeroWins) {
    // In the second row app answers 1, so other1 with its 5 isn't called and the result is 1. The
    // fourth row shows that a negative answer stops the walk as well.
    const Case cases[] = {
        {0, 0, 0, 0, {"window", "app", "other1", "other2", "default"}, 7},
        {0, 1, 5, 0, {"window", "app"}, 1},
        {3, 1, 0, 0, {"window"}, 3},
        {0, 0, -2, 9, {"window", "app", "other1"}, -2},
        {0, 0, 0, 4, {"window", "app", "other1", "other2"}, 4},
    };
    for (const Case& c : cases) {
        RecordingHook window("window", c.window), app("app", c.app), o1("other1", c.other1), o2("other2", c.other2);
        CWinHookList list;
        list.AddHook(&window);
        list.AddHook(&app);
        list.AddHook(&o1);
        list.AddHook(&o2);
        g_calls.clear();
        EXPECT_EQ(list.DispatchHooks(nullptr, platform::kMsgMouseMove, 0, 0, &RecordingDefault), c.result);
        EXPECT_EQ(g_calls, c.calls);
    }
}

TEST(HookList, RemoveTakesEveryEntryOfTheHook) {
    RecordingHook a("a", 0), b("b", 0);
    CWinHookList list;
    list.AddHook(&a);
    list.AddHook(&b);
    list.AddHook(&a);
    // The hook was added twice, around b; one removal has to take both entries.
    list.RemoveHook(&a);
    g_calls.clear();
    list.DispatchHooks(nullptr, platform::kMsgPaint, 0, 0, &RecordingDefault);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b", "default"}));
    list.RemoveHook(&b);
    EXPECT_TRUE(list.IsEmpty());
}

// A hook that removes itself and a later hook, and adds a new one, while it is being called.
struct EditingHook : CWinHook {
    CWinHookList* list = nullptr;
    CWinHook* victim = nullptr;
    CWinHook* added = nullptr;
    int32_t WndProc(WindowHandle w, uint32_t m, MsgParam, MsgParam) override {
        g_calls.push_back("editor");
        list->RemoveHook(this);
        list->RemoveHook(victim);
        list->AddHook(added);
        // Re-entrant: a nested dispatch on the same list from inside a hook.
        if (m == platform::kMsgClose) list->DispatchHooks(w, platform::kMsgPaint, 0, 0, &RecordingDefault);
        return 0;
    }
};

TEST(HookList, HooksMayEditTheListAndDispatchAgainDuringADispatch) {
    RecordingHook first("first", 0), victim("victim", 0), added("added", 0);
    EditingHook editor;
    CWinHookList list;
    editor.list = &list;
    editor.victim = &victim;
    editor.added = &added;
    list.AddHook(&first);
    list.AddHook(&editor);
    list.AddHook(&victim);
    g_calls.clear();
    list.DispatchHooks(nullptr, platform::kMsgClose, 0, 0, &RecordingDefault);
    // The editor leaves the list as first, added. The nested walk runs both and the default; then
    // the outer walk goes on behind the editor, skips the victim and reaches the added hook.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "editor", "first", "added", "default", "added", "default"}))
        << "the removed hooks are skipped, the added one is called in the same walk";
    g_calls.clear();
    list.DispatchHooks(nullptr, platform::kMsgPaint, 0, 0, &RecordingDefault);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "added", "default"}));
}

}  // namespace

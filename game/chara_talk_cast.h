/*
 * Passes the talk's queries and face drawing on to a CCharaManager. The manager is only pointed to
 * and must outlive these calls; with a null one the queries give an empty string or -1 and nothing
 * is drawn.
 */
#pragma once
// The table talk's view of the character database.
#include <string>

#include "game/chara_manager.h"
#include "game/chara_talk.h"

class CCharaManagerTalkCast : public CTalkCast {
public:
    explicit CCharaManagerTalkCast(CCharaManager* db) : db_(db) {}
    std::string GetFileStem(int chara) override {
        const _tagChara* e = db_ ? db_->GetChara(chara) : nullptr;
        // An entry not marked valid gives the same empty stem as no entry.
        return e && e->bValid ? e->strFileStem : std::string();
    }
    int GetFaceSet(int chara) override { return db_ ? db_->GetFaceSet(chara) : -1; }
    void DrawFace(CPlaneBase* target, int x, int y, int chara, int expression, int kflag, int folder) override {
        if (db_) db_->DrawFace(target, x, y, chara, expression, kflag, folder);
    }
    void DrawFaceBySet(CPlaneBase* target, int x, int y, int set, int expression, int kflag, int folder) override {
        if (db_) db_->DrawFaceBySet(target, x, y, set, expression, kflag, folder);
    }

private:
    CCharaManager* db_;
};

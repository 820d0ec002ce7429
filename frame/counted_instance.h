#pragma once

// A process-wide instance shared by counted users: the first AddUser creates it (replacing a
// stale one), the last DelUser deletes it, and Reap deletes one still alive at process exit.
// Trivially destructible, so users that leave during the exit of other files still find it.
template <class T>
struct CCountedInstance {
    T* instance = nullptr;
    int users = 0;

    void AddUser() {
        if (users++ == 0) {
            Reap();
            instance = new T;
        }
    }
    void DelUser() {
        if (users <= 0) return;
        if (--users == 0) Reap();
    }
    void Reap() {
        T* old = instance;
        instance = nullptr;
        delete old;
    }
};

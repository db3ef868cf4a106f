// How a text buffer tells its views what changed. The views implement this interface (with
// Qt in the program, with recording fakes in the tests); the buffer never owns them.
#pragma once

#include <string_view>

class CUpdateContext;

// Hints passed with an update (bit values).
constexpr unsigned UPDATE_SINGLELINE = 0x0101; // a change stayed within one line
constexpr unsigned UPDATE_LINES = 0x0003;      // lines were added or removed
constexpr unsigned UPDATE_SAVED = 0x0200;      // saved with change tracking: revisions changed
constexpr unsigned UPDATE_FLAGSONLY = 0x0300;  // a line's flags changed
constexpr unsigned UPDATE_RESET = 0x1000;      // loaded or reset: everything changed

class CTextBufferObserver {
public:
    virtual ~CTextBufferObserver() = default;
    // source: the view that made the change, or nullptr; context: the inserted or deleted
    // range, or nullptr; line: the first line concerned (-1 for all).
    virtual void OnBufferUpdate(CTextBufferObserver* source, const CUpdateContext* context,
                                unsigned hint, int line) = 0;
    // An undo group was closed by this view; action and text are those of its last record.
    virtual void OnUndoGroupClosed(int /*action*/, std::string_view /*text*/) {}
};

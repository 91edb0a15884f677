// The temporaries of the file writes: a note of those this process may have on disk, so
// that a run ended by SIGINT, SIGTERM or SIGHUP removes them before it ends, and the removal
// of those that processes which no longer exist left behind (kill -9, power loss).
#pragma once

#include <signal.h>

#include <string>
#include <vector>

namespace lambro {

// Notes a temporary (a host path of a file, or of a scratch folder noted before the files in
// it) this process is about to create; ForgetTemporary once it has been renamed into place or
// removed. When every slot of the note is taken the
// temporary goes unnoted (a later run removes it, as after kill -9).
void NoteTemporary(const std::string& hostPath);
void ForgetTemporary(const std::string& hostPath);

// Removes every noted temporary; safe to call from a signal handler.
void RemoveNotedTemporaries();

// From now on SIGINT, SIGTERM and SIGHUP remove the noted temporaries and then end the
// process as the signal would have; the noted worker processes get the signal first and are
// waited for, so that their temporaries are gone too when this process ends.
void RemoveTemporariesOnSignals();

// Notes a worker process (a child that writes files of its own) that the ending signals are
// passed on to; ForgetWorkerProcess once it has been waited for. ForgetAllWorkerProcesses
// empties the note (a new worker, which inherits its parent's note, starts with it).
void NoteWorkerProcess(int process);
void ForgetWorkerProcess(int process);
void ForgetAllWorkerProcesses();

// The ending signals (SIGINT, SIGTERM, SIGHUP) as a set, for blocking them around a fork.
sigset_t EndingSignalSet();

// While one of these lives, SIGINT, SIGTERM and SIGHUP wait (files being put in place
// together are not interrupted half way); they arrive when it ends.
struct SignalsHeld {
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;
};

// The ends of the names of the program's temporaries, which carry the program's mark: a file
// written whole is first "<name>.<process>.<count>.lambro.tmp", a file kept while a group of
// files is put in place "<name>.<process>.<count>.<i>.lambro.old".
inline constexpr const char* TemporaryEnd = ".lambro.tmp";
inline constexpr const char* KeptFileEnd = ".lambro.old";

// True when no process of that number exists (any more).
bool ProcessGone(long process);

// True when the file name is one of the program's temporaries (with the mark); process then
// holds the process number.
bool IsTemporaryName(const std::string& fileName, long& process);

// Removes from each host directory the temporaries whose process no longer exists; returns
// how many were removed.
int RemoveStaleTemporaries(const std::vector<std::string>& hostDirectories);

// RemoveStaleTemporaries for the working directory and the folders in it that the program
// writes (CELL, SYSTEM, REPORT, PS, ASCII, PPF, DIFF); a user's folders, MEASURED and PHOTO
// are never looked into.
int RemoveStaleWorkdirTemporaries();

} // namespace lambro

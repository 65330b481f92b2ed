#pragma once
#include <QtGlobal>

namespace velarin {

// How far this process's resident memory rose at its peak since the mark: the peak the kernel
// keeps (VmHWM), reset at the mark through /proc/self/clear_refs. Linux only; elsewhere, or
// where the reset is refused, isAvailable() is false.
class PeakMemory
{
public:
    PeakMemory(); // the mark
    bool isAvailable() const { return m_markKiB >= 0; }
    qint64 growthBytes() const;

    // What holding `bytes` may cost the process at its peak: a buffer that grows to that size
    // copies itself on the way, so twice as much; with AddressSanitizer, which keeps freed
    // blocks resident for a while, every copy on the way counts, four times as much.
    static qint64 costOfHolding(qint64 bytes);

private:
    qint64 m_markKiB = -1;
};

} // namespace velarin

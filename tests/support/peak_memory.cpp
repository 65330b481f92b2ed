/*
 * Measures how far resident memory peaks above a mark. The constructor resets the kernel's peak
 * and only then notes the present resident size; growthBytes() reads the peak later and returns
 * the difference. A refused reset leaves the mark at -1, so growthBytes() answers -1.
 */
#include "peak_memory.h"

#include <QByteArray>
#include <QFile>

namespace velarin {

namespace {

// A "Name:   1234 kB" line of /proc/self/status, in KiB; -1 when it cannot be read.
qint64 statusKiB(const QByteArray& name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith(name + ':'))
            continue;
        bool ok = false;
        // From "VmRSS:   1234 kB" the part after the colon trims to "1234 kB", and its first word
        // gives 1234.
        const qint64 kib = line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong(&ok);
        return ok ? kib : -1;
    }
    return -1;
}

constexpr bool kAddressSanitizer =
#if defined(__SANITIZE_ADDRESS__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

} // namespace

PeakMemory::PeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // Unbuffered, so a refusal shows in write() itself and not at a later flush.
    if (!clearRefs.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || clearRefs.write("5") != 1)
        return;
    clearRefs.close();
    m_markKiB = statusKiB("VmRSS");
}

qint64 PeakMemory::growthBytes() const
{
    const qint64 peak = statusKiB("VmHWM");
    if (!isAvailable() || peak < 0)
        return -1;
    return (peak - m_markKiB) * 1024;
}

qint64 PeakMemory::costOfHolding(qint64 bytes)
{
    return (kAddressSanitizer ? 4 : 2) * bytes;
}

} // namespace velarin

#pragma once
#include <QStringList>

#include "student/subject_ref.h"

class QAbstractItemView;

namespace velarin {

class StudyNotes;

// The notes of tests/data/study-notes: a student's notes in two subjects, ids 1 to 8 in the
// order added (7 in physiology, the rest in anatomy). The anatomy notes exported are the golden
// files there.
namespace StudyNotesFixture {

inline const SubjectRef kAnatomy{7, QStringLiteral("علم التشريح")};
inline const SubjectRef kPhysiology{2, QStringLiteral("علم وظائف الأعضاء")};
// The anatomy lectures, as the service lists them: 101, 102, 103.
inline const LectureRef kHeart{101, QStringLiteral("القلب والأوعية")};
inline const LectureRef kGlands{102, QStringLiteral("الغدد الصماء")};
inline const LectureRef kUrinary{103, QStringLiteral("الجهاز البولي")};
inline const LectureRef kCirculation{201, QStringLiteral("الدورة الدموية")};

void add(StudyNotes& notes);
// The contents of a golden file ("anatomy.md").
QString golden(const QString& name);

// The rows of a list as a screen reader has them: each row's name, and each one's description.
QStringList names(QAbstractItemView* view);
QStringList descriptions(QAbstractItemView* view);
// The note ids of the rows shown, space-separated.
QString ids(QAbstractItemView* view);

} // namespace StudyNotesFixture

} // namespace velarin

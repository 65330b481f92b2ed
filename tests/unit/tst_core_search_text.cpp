// Find-as-you-type matching over real catalogue names, as students type them.
#include <QTest>

#include "core/search_text.h"

using namespace velarin;

// Checks whether a typed query finds a name, and the folding of letters, digits, marks and blanks
// behind that. matches_data() gives name, query and expected answer, and matches() passes each row
// to SearchText::matches(). The rows that expect false guard the other side, since folding too
// much would return wrong names. normalizedIsStable() tests the folded form itself, which has to
// stay the same when it is folded again.
class TestCoreSearchText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("expected");
        // Names as the service sends them, queries as typed on a phone or a keyboard.
        QTest::newRow("ta marbuta typed as ha") << "جامعة دمشق"
                                                << "جامعه" << true;
        QTest::newRow("ha typed as ta marbuta") << "كلية الطب"
                                                << "كليه" << true;
        QTest::newRow("hamza below typed bare") << "جامعة الإسكندرية"
                                                << "الاسكندريه" << true;
        // The query lacks the article that the name carries, so a query word may match in the
        // middle of a word and not just at its start.
        QTest::newRow("hamza above typed bare") << "طب الأسنان"
                                                << "اسنان" << true;
        QTest::newRow("madda typed bare") << "علوم القرآن"
                                          << "القران" << true;
        QTest::newRow("alef wasla typed bare") << "ٱلتشريح"
                                               << "التشريح" << true;
        // Folding has to apply to both sides: here the query carries the hamza and the name does
        // not.
        QTest::newRow("bare typed with hamza") << "السنة الاولى"
                                               << "الأولى" << true;
        QTest::newRow("alef maqsura typed as ya") << "المستوى الأول"
                                                  << "المستوي" << true;
        QTest::newRow("diacritics in the name") << "مُسْتَشْفَى الجامعة"
                                                << "مستشفى" << true;
        QTest::newRow("diacritics in the query") << "علم الأدوية"
                                                 << "عِلْم" << true;
        QTest::newRow("shadda and tanwin") << "الطبّ العامّ"
                                           << "الطب العام" << true;
        QTest::newRow("tatweel in the name") << "الـــتـشـريـح"
                                             << "التشريح" << true;
        QTest::newRow("Arabic-Indic digit in the name") << "السنة ٢"
                                                        << "2" << true;
        QTest::newRow("Latin digit in the name") << "Level 3"
                                                 << "٣" << true;
        // Unlike convertNumber2english(), the search also folds the extended digits, so ۴ is found
        // by 4.
        QTest::newRow("Eastern Arabic-Indic digits") << "المستوى ۴"
                                                     << "4" << true;
        // The name is a single ligature character and the query two separate letters; they meet
        // only after the ligature is split into lam and alef.
        QTest::newRow("presentation forms") << "ﻻ"
                                            << "لا" << true;
        QTest::newRow("Latin in any case") << "Human Anatomy"
                                           << "ANAT" << true;
        QTest::newRow("Latin accents ignored") << "Pédiatrie"
                                               << "pediatrie" << true;
        // The name has two blanks inside, and the query has one inside and one at each end. None
        // of these may affect the result.
        QTest::newRow("blank runs as one space") << "علم  الأمراض"
                                                 << " علم الامراض " << true;
        // The query words are looked up one by one, so their order and the text between them in
        // the name do not matter.
        QTest::newRow("words in any order") << "جامعة دمشق - كلية الطب"
                                            << "الطب دمشق" << true;
        // One word found is not enough: the first occurs, the second does not, and the row fails
        // as a whole.
        QTest::newRow("every word must occur") << "جامعة دمشق"
                                               << "جامعة حلب" << false;
        // An empty query holds no word that could be absent, so an empty search box leaves the
        // whole list visible. The blank row below behaves alike.
        QTest::newRow("empty query matches all") << "جامعة حلب"
                                                 << "" << true;
        QTest::newRow("blank query matches all") << "جامعة حلب"
                                                 << "   " << true;
        QTest::newRow("other city") << "جامعة دمشق"
                                    << "حلب" << false;
        // The endings do fold together, ta marbuta with ha. What keeps the two apart is the alef
        // after the first letter, which the query lacks and which must not be dropped.
        QTest::newRow("other letter is not folded") << "باطنية"
                                                    << "بطنيه" << false;
        QTest::newRow("digits differ") << "السنة ٢"
                                       << "3" << false;
        QTest::newRow("query longer than the name") << "طب"
                                                    << "طب الأسنان" << false;
    }

    void matches()
    {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(bool, expected);
        QCOMPARE(SearchText::matches(text, query), expected);
    }

    // Normalizing twice changes nothing, so a stored normalized name can be matched again.
    void normalizedIsStable()
    {
        // The samples bring in a hamza, a ligature, an Arabic digit, capitals and diacritics, so a
        // rule whose output another rule would change again shows up here.
        for (const QString& name : {QStringLiteral("جامعة الإسكندرية"), QStringLiteral("ﻻ ٣ Ab"),
                                    QStringLiteral("مُسْتَشْفَى")}) {
            const QString once = SearchText::normalized(name);
            QCOMPARE(SearchText::normalized(once), once);
        }
        // Traced by hand: the outer blanks go, alef wasla becomes a bare alef, the stretching
        // stroke and the vowel marks vanish, three blanks shrink to one and ٢ becomes 2.
        QCOMPARE(SearchText::normalized(u"  ٱلـطِّبّ   ٢  "), QStringLiteral("الطب 2"));
    }
};

QTEST_MAIN(TestCoreSearchText)
#include "tst_core_search_text.moc"

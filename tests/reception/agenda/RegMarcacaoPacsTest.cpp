// The PACS study page of the book on a fresh archive database: the date bounds, the
// modality, the series and images that follow the chosen rows, and who may delete.
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QTest>

#include "RegMarcacaoLivroFixture.h"
#include "core/xSGBD.h"
#include "fixtures/TemplateDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/ui/DBGrid.h"

namespace regmarcacaopacstest {
namespace {

using regmarcacaolivro::LivroTest;

// Exercises the study query of the book against a second database, copied from a template and
// filled anew in SetUp with three studies, one series and two images. The form reaches that
// archive through the global SGBD, not through the fixture. consulta sets the dates and the
// modality and runs the query, after which PacientesDICOM holds the studies, PacientesDICOM1 the
// series and PacientesDICOM3 the images. Deletions are checked by counting rows directly in the
// archive.
const QDate kInicio(2026, 11, 2);
const QDate kFim(2026, 11, 4);

class RegMarcacaoPacs : public LivroTest {
protected:
    void SetUp() override
    {
        // The base goes first, since the temporary folder and SGBD are used right after it.
        LivroTest::SetUp();
        const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("pacs.fdb"));
        support::copyTemplate(support::schemaFolder(QStringLiteral("pacs")), caminho);
        pacs_ = std::make_unique<db::Database>(QStringLiteral("PACS"));
        pacs_->setDatabaseName(caminho);
        // SGBD receives plain pointers while pacs_ keeps ownership, so they have to be cleared
        // before the database is destroyed.
        SGBD->Pacsdb = pacs_.get();
        SGBD->TransPacsdb = &pacs_->defaultTransaction();
        estudo("1.1", "ANA", "CT", QDateTime(kInicio, QTime(10, 0)));
        // Exactly on the upper bound: 4 November at 00:00 is still found, while the study at 08:00
        // that day is not.
        estudo("1.2", "BRUNO", "MR", QDateTime(kFim, QTime(0, 0)));
        estudo("1.3", "CARLA", "CT", QDateTime(kFim, QTime(8, 0)));   // the final day after midnight
        support::insertRow(*pacs_, "SERIES", {{"SERIESUID", "1.1.1"}, {"STUDYUID", "1.1"}, {"SERIESNUMBER", "1"}});
        for (const char* i : {"1.1.1.1", "1.1.1.2"})
            support::insertRow(*pacs_, "IMAGES", {{"INSTANCEUID", i}, {"SERIESUID", "1.1.1"}, {"IMGNO", QString(i).right(1).toInt()}});
    }
    void TearDown() override
    {
        // The form goes first, then the borrowed pointers, then the database they point to. SGBD
        // is tested because teardown also runs after a failed setup.
        form_.reset();
        if (SGBD) {
            SGBD->Pacsdb = nullptr;
            SGBD->TransPacsdb = nullptr;
        }
        pacs_.reset();
        LivroTest::TearDown();
    }
    void estudo(const char* uid, const char* nome, const char* modalidade, const QDateTime& quando)
    {
        support::insertRow(*pacs_, "STUDIES", {{"STUDYUID", uid}, {"P_ENAME", nome}, {"STUDIES_IMAGE_TYPE", modalidade},
                                              {"LDATE", quando}});
    }
    TRegMarcacao& consulta(int modalidade)
    {
        // The book opens on today's date; the archive period is set separately by the two DICOM
        // dates. Modality index 0 does not narrow the result.
        TRegMarcacao& f = abre(QDate::currentDate());
        f.w_DataDICOM1->setDate(kInicio);
        f.w_DataDICOM2->setDate(kFim);
        f.ComboBox1->setCurrentIndex(modalidade);
        f.BotaoDICOMClick();
        return f;
    }
    static QStringList nomes(db::DataSet& d)
    {
        QStringList n;
        for (d.first(); !d.eof(); d.next())
            n << d.field("P_ENAME").asString();
        return n;
    }
    std::unique_ptr<db::Database> pacs_;
};

TEST_F(RegMarcacaoPacs, theFinalDayEndsAtMidnightAndAModalityNarrows)
{
    TRegMarcacao& f = consulta(0);
    EXPECT_EQ(nomes(*f.PacientesDICOM), (QStringList{"ANA", "BRUNO"}));
    // Guards the index used next: if the list order changed, the test would stop here rather than
    // query another modality.
    ASSERT_EQ(f.ComboBox1->itemText(2), "CT");
    consulta(2);
    EXPECT_EQ(nomes(*f.PacientesDICOM), QStringList{"ANA"});
    // ANA is the one study left, so the series and the two images listed are hers.
    EXPECT_EQ(f.PacientesDICOM1->recordCount(), 1);
    EXPECT_EQ(f.PacientesDICOM3->recordCount(), 2);
}

TEST_F(RegMarcacaoPacs, deletingAnImageKeepsItsSeriesAndTheOtherImages)
{
    entraMestre();
    TRegMarcacao& f = consulta(2);
    ASSERT_TRUE(f.PacientesDICOM3->locate("INSTANCEUID", "1.1.1.1"));
    dialogs.expect(ui::Confirmation, QStringLiteral("Excluir Registro?"), ui::Button::Yes);
    QTest::keyClick(f.DBGrid8, Qt::Key_Delete, Qt::ControlModifier);
    dialogs.verify();
    // The counts come from the archive itself, so they prove the stored row is gone and not merely
    // hidden from the grid.
    EXPECT_EQ(support::countRows(*pacs_, "IMAGES"), 1);
    EXPECT_EQ(support::countRows(*pacs_, "IMAGES", "INSTANCEUID = '1.1.1.2'"), 1);
    EXPECT_EQ(support::countRows(*pacs_, "SERIES"), 1);
    EXPECT_EQ(f.PacientesDICOM3->recordCount(), 1);
    EXPECT_EQ(f.PacientesDICOM1->recordCount(), 1);
}

TEST_F(RegMarcacaoPacs, aPlainUserOnlyReads)
{
    TRegMarcacao& f = consulta(2);
    // There is no entraMestre here, so the ordinary user's lack of the right shows in both the
    // flag and the grid.
    EXPECT_FALSE(f.PodeModificarPACS);
    EXPECT_TRUE(f.DBGrid8->gridReadOnly());
    QTest::keyClick(f.DBGrid8, Qt::Key_Delete, Qt::ControlModifier);   // no question, nothing deleted
    EXPECT_EQ(support::countRows(*pacs_, "IMAGES"), 2);
}

TEST_F(RegMarcacaoPacs, withoutTheArchiveTheQuerySaysSo)
{
    // The archive is detached after SetUp has built it. The book must still open; it is the query
    // that throws and leaves its dataset closed. pacs_ still owns the database, so TearDown can
    // free it.
    SGBD->Pacsdb = nullptr;
    SGBD->TransPacsdb = nullptr;
    TRegMarcacao& f = abre(QDate::currentDate());
    EXPECT_THROW(f.BotaoDICOMClick(), db::DataError);
    EXPECT_FALSE(f.PacientesDICOM->active());
}

}  // namespace
}  // namespace regmarcacaopacstest

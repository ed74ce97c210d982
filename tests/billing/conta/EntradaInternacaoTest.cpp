// Typing an item into the inpatient account's grid, as the billing office does it: the
// code typed into its cell, Tab and Enter to the next cells, the item stored; the grid
// says nothing on the program's output on the way (no warning of the item views).
#include <QApplication>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>
#include <QLineEdit>

#include "PaginasInterFixture.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "reception/record/xRegistroAtendimento.h"

namespace paginascontatest {
namespace {

QStringList* avisos = nullptr;

void anotaAviso(QtMsgType tipo, const QMessageLogContext&, const QString& texto)
{
    if (avisos && tipo != QtDebugMsg && tipo != QtInfoMsg)
        *avisos << texto;
}

class EntradaInternacao : public PaginasInter {
protected:
    void SetUp() override
    {
        PaginasInter::SetUp();
        tratamento(1, QStringLiteral("N"));
        abreInternacao();
        periodo(1);
        reabre();
        avisos = &anotados;
        anterior = qInstallMessageHandler(anotaAviso);
    }
    void TearDown() override
    {
        qInstallMessageHandler(anterior);
        avisos = nullptr;
        PaginasInter::TearDown();
    }
    QStringList anotados;
    QtMessageHandler anterior = nullptr;
};

QString campoAtual(TGradeConta& grade)
{
    db::Field* f = grade.gridModel()->fieldOf(grade.currentIndex().column());
    return f ? f->fieldName() : QString();
}

TEST_F(EntradaInternacao, oCodigoDigitadoNaGradeGravaOItemSemAvisos)
{
    servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    area->show();
    cad->PageControl1->setCurrentWidget(cad->Tela3);
    QApplication::processEvents();
    TGradeConta& grade = *conta->DBGridInter3;
    grade.setFocus();
    inter3().append();
    grade.setSelectedIndex(3);
    QApplication::processEvents();
    ASSERT_EQ(campoAtual(grade), QStringLiteral("CODIGOAMB"));
    digita(QStringLiteral("10101012"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(inter3().field("VALOR").asFloat(), 50.0);
    for (int i = 0; i < 12 && campoAtual(grade) != QLatin1String("A_MEDICOS"); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    ASSERT_EQ(campoAtual(grade), QStringLiteral("A_MEDICOS"));
    digita(QString::number(contatest::kMedico));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    if (inter3().state() != db::State::Browse)
        inter3().post();
    QApplication::processEvents();
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM INTER3 WHERE CODIGOINT = :C AND CODIGOAMB = '10101012'",
                         {{"C", codigocps}}).toInt(), 1);
    EXPECT_EQ(anotados, QStringList());
}

// Down past the last row stores the item typed, as the grid stores a row when it moves,
// and opens the next one for the clerk: the new row is the period's, dated as it.
TEST_F(EntradaInternacao, descerDaUltimaLinhaGravaOItemEAbreOutro)
{
    servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    area->show();
    cad->PageControl1->setCurrentWidget(cad->Tela3);
    QApplication::processEvents();
    TGradeConta& grade = *conta->DBGridInter3;
    grade.setFocus();
    inter3().append();
    grade.setSelectedIndex(3);
    QApplication::processEvents();
    digita(QStringLiteral("10101012"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    inter3().field("A_MEDICOS").setAsInteger(contatest::kMedico);
    inter3().field("QUANTIDADE").setAsInteger(2);
    QTest::keyClick(&grade, Qt::Key_Down);
    QApplication::processEvents();
    dialogs.verify();
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM INTER3 WHERE CODIGOINT = :C AND CODIGOAMB = '10101012'",
                         {{"C", codigocps}}).toInt(), 1);
    EXPECT_EQ(inter3().state(), db::State::Insert);
    EXPECT_EQ(inter3().field("CODIGOINT").asInteger(), codigocps);
    EXPECT_EQ(anotados, QStringList());
}

// The same Down pressed as the clerk does it, in the quantity's open editor: the key travels
// from the editor to the grid, which stores the item and opens the next row with the
// period's defaults.
TEST_F(EntradaInternacao, descerDoEditorDaQuantidadeGravaOItemEAbreOutro)
{
    servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    area->show();
    cad->PageControl1->setCurrentWidget(cad->Tela3);
    QApplication::processEvents();
    TGradeConta& grade = *conta->DBGridInter3;
    grade.setFocus();
    inter3().append();
    grade.setSelectedIndex(3);
    QApplication::processEvents();
    digita(QStringLiteral("10101012"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    for (int i = 0; i < 12 && campoAtual(grade) != QLatin1String("A_MEDICOS"); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    digita(QString::number(contatest::kMedico));
    for (int i = 0; i < 12 && campoAtual(grade) != QLatin1String("QUANTIDADE"); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    ASSERT_EQ(campoAtual(grade), QStringLiteral("QUANTIDADE"));
    digita(QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QApplication::processEvents();
    dialogs.verify();
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM INTER3 WHERE CODIGOINT = :C AND CODIGOAMB = '10101012' AND QUANTIDADE = 2",
                         {{"C", codigocps}}).toInt(), 1);
    // Another workstation reads it as soon as the key that stored it returns.
    EXPECT_EQ(db::scalar(*secondConnection(),
                         "SELECT COUNT(*) FROM INTER3 WHERE CODIGOINT = :C AND CODIGOAMB = '10101012' AND QUANTIDADE = 2",
                         {{"C", codigocps}}).toInt(), 1);
    EXPECT_EQ(inter3().state(), db::State::Insert);
    EXPECT_EQ(inter3().field("CODIGOINT").asInteger(), codigocps);
    EXPECT_EQ(anotados, QStringList());
}

// Each grid of the stay's account, on an item already stored: its quantity changed in the
// cell's editor and Down pressed there stores the change and opens the next item.
struct GradeDoPeriodo {
    const char* nome;
    bool procedimentos;
};

class DescerNaGradeDoPeriodo : public EntradaInternacao, public ::testing::WithParamInterface<GradeDoPeriodo> {};

TEST_P(DescerNaGradeDoPeriodo, gravaAQuantidadeEAbreOutroItem)
{
    const bool procedimentos = GetParam().procedimentos;
    const int item = procedimentos ? itemInter(1) : itemMatMed(1);
    reabre();
    area->show();
    cad->PageControl1->setCurrentWidget(cad->Tela3);
    conta->PageControl4->setCurrentWidget(procedimentos ? cad->TabSheet4 : cad->TabSheet5);
    QApplication::processEvents();
    TGradeConta& grade = procedimentos ? *conta->DBGridInter3 : *conta->DBGrid32;
    db::DataSet& itens = procedimentos ? inter3() : inter32();
    grade.setFocus();
    itens.last();
    for (int c = 0; c <= grade.ultimaColuna(); ++c)
        if (grade.campoDa(c) == QLatin1String("QUANTIDADE"))
            grade.setSelectedIndex(c);
    QApplication::processEvents();
    ASSERT_EQ(campoAtual(grade), QStringLiteral("QUANTIDADE"));
    digita(QStringLiteral("3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QApplication::processEvents();
    dialogs.verify();
    EXPECT_EQ(db::scalar(db(), procedimentos ? "SELECT QUANTIDADE FROM INTER3 WHERE INTER3NO = :I"
                                             : "SELECT QUANTIDADE FROM INTER32 WHERE INTER3NO = :I",
                         {{"I", item}}).toInt(), 3);
    EXPECT_EQ(db::scalar(*secondConnection(), procedimentos ? "SELECT QUANTIDADE FROM INTER3 WHERE INTER3NO = :I"
                                                            : "SELECT QUANTIDADE FROM INTER32 WHERE INTER3NO = :I",
                         {{"I", item}}).toInt(), 3)
        << "read by another workstation";
    EXPECT_EQ(itens.state(), db::State::Insert);
    EXPECT_EQ(itens.field("CODIGOINT").asInteger(), codigocps);
    EXPECT_EQ(anotados, QStringList());
}

// In the desk area of a 1366x768 screen the stay's item grids keep six rows in sight: the
// record's body scrolls down to them instead of squeezing the list to its last row.
TEST_P(DescerNaGradeDoPeriodo, mostraSeisLinhasNumaTelaPequena)
{
    const bool procedimentos = GetParam().procedimentos;
    reabre();
    area->resize(1151, 634);
    area->show();
    for (QMdiSubWindow* j : area->subWindowList())
        j->showMaximized();
    cad->PageControl1->setCurrentWidget(cad->Tela3);
    conta->PageControl4->setCurrentWidget(procedimentos ? cad->TabSheet4 : cad->TabSheet5);
    QApplication::processEvents();
    TGradeConta& grade = procedimentos ? *conta->DBGridInter3 : *conta->DBGrid32;
    EXPECT_GE(grade.viewport()->height(), 6 * grade.verticalHeader()->defaultSectionSize());
}

INSTANTIATE_TEST_SUITE_P(EntradaInternacao, DescerNaGradeDoPeriodo,
                         ::testing::Values(GradeDoPeriodo{"procedimentos", true}, GradeDoPeriodo{"matMed", false}),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace
}  // namespace paginascontatest

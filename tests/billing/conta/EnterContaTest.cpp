// Enter pressed through the cells of a new item of the outpatient item grids, as the clerk
// types it: the code, the quantity and the professional typed in their cells' editors,
// Enter on through the others (the "Cobrar" list among them) stores the item, and the
// focus stays in the grid for the next one.
#include <QApplication>
#include <QTest>

#include "PaginasContaFixture.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "reception/record/xRegistroAtendimento.h"

namespace paginascontatest {
namespace {

struct GradeEnter {
    const char* nome;
    bool procedimentos;
};

class EnterConta : public PaginasConta, public ::testing::WithParamInterface<GradeEnter> {};

bool naGrade(const TGradeConta& grade)
{
    const QWidget* f = QApplication::focusWidget();
    return f && (f == &grade || grade.isAncestorOf(f));
}

TEST_P(EnterConta, enterPelasCelulasGravaOItem)
{
    const bool procedimentos = GetParam().procedimentos;
    servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    produtoMatMed(501);
    support::insertRow(db(), "MATMEDCONV", {{"CONVENIO", contatest::kConvenio}, {"CODIGOMM", 501}, {"VALOR", 2.5}});
    abreRegistro();
    // The attendance's principal procedure is its first item.
    if (procedimentos)
        lanca(QStringLiteral("10101012"));
    db::DataSet& itens = procedimentos ? *Dados->CPS2 : *Dados->CPS3;
    if (!itens.active())
        itens.open();
    area->show();
    area->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(area));
    conta->PageControl2->setCurrentWidget(procedimentos ? conta->TabSheet1 : conta->TabSheet2);
    QApplication::processEvents();
    TGradeConta& grade = procedimentos ? *conta->GridProcedimento : *conta->GridMatMed;
    grade.setFocus();
    QApplication::processEvents();
    const QString campoCodigo = procedimentos ? QStringLiteral("CODIGOAMB") : QStringLiteral("CODIGOMM");
    for (int c = 0; c <= grade.ultimaColuna(); ++c)
        if (grade.campoDa(c) == campoCodigo)
            naColuna(grade, c);
    QApplication::processEvents();
    ASSERT_EQ(grade.campoSelecionado(), campoCodigo);
    digita(procedimentos ? QStringLiteral("10101012") : QStringLiteral("501"));
    const char* gravado = procedimentos
                              ? "SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C AND CODIGOAMB = '10101012' AND QUANTIDADE = 3"
                              : "SELECT COUNT(*) FROM CPS3 WHERE CODIGOCPS = :C AND CODIGOMM = 501 AND QUANTIDADE = 3";
    // Another workstation reads the item as soon as the Enter that stores it returns.
    auto outra = secondConnection();
    QStringList digitados;
    for (int i = 0; i < 40 && naGrade(grade); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        if (db::scalar(*outra, gravado, {{"C", codigocps}}).toInt() == 1)
            break;
        const QString campo = grade.campoSelecionado();
        if (digitados.contains(campo))
            continue;
        if (campo == QLatin1String("QUANTIDADE")) {
            digita(QStringLiteral("3"));
            digitados << campo;
        } else if (campo == QLatin1String("A_MEDICOS")) {
            digita(QString::number(contatest::kMedico));
            digitados << campo;
        }
    }
    dialogs.verify();
    EXPECT_EQ(db::scalar(*outra, gravado, {{"C", codigocps}}).toInt(), 1);
    EXPECT_TRUE(naGrade(grade)) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                 : std::string("nenhum"));
}

INSTANTIATE_TEST_SUITE_P(EnterConta, EnterConta,
                         ::testing::Values(GradeEnter{"procedimentos", true}, GradeEnter{"matMed", false}),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace
}  // namespace paginascontatest

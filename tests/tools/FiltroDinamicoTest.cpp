// The parameter dialog of the users' reports: what each shown input binds and the lines
// that tell the print what was chosen.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include "fixtures/Rows.h"
#include "platform/db/Param.h"
#include "tools/RelatorioSQLFixture.h"
#include "tools/xFiltroDinamico.h"

namespace relsqltest {
namespace {

// Seeds the rows the dialog's lists are chosen from, and keeps the bound parameter list as a
// member, so that a test can read the values after aplica has returned the summary lines.
class FiltroDinamico : public RelatorioSQLTest {
protected:
    void preparaBanco() override
    {
        for (int c : {5, 9})
            support::insertRow(db(), QStringLiteral("CONVENIO"),
                               {{QStringLiteral("CONVENIO"), c}, {QStringLiteral("A_NOME"), QStringLiteral("PLANO %1").arg(c)}});
        support::insertRow(db(), QStringLiteral("GRUPOMED"),
                           {{QStringLiteral("A_GRUPOM"), 2}, {QStringLiteral("A_NOMEGRUPO"), QStringLiteral("CLINICOS")}});
        for (int m : {5, 8})
            support::insertRow(db(), QStringLiteral("MEDICOS"),
                               {{QStringLiteral("A_MEDICOS"), m}, {QStringLiteral("A_NOME"), QStringLiteral("MEDICO %1").arg(m)}});
        // Raised before use, so the colours get codes in list order: Vermelho 1, Laranja 2, Branco
        // 3, Roxo 4.
        int codigo = 0;
        for (const char* cor : {"Vermelho", "Laranja", "Branco", "Roxo"})
            support::insertRow(db(), QStringLiteral("JUNK"),
                               {{QStringLiteral("CODIGO"), ++codigo}, {QStringLiteral("NOME"), QString::fromUtf8(cor)}});
    }

    // The dialog prepared for the parameters `nomes`, bound into a list of those names.
    QStringList aplica(TFiltroDinamico& f, const QStringList& nomes)
    {
        // A fresh list for each call, so a value bound by an earlier call cannot satisfy a later
        // check. The dialog is the caller's and keeps its choices between calls.
        params = db::Params();
        params.setNames(nomes);
        f.Prepara(nomes);
        return f.Aplica(params);
    }
    // The text must match an item already in the list: findText gives -1 for an unknown text, and
    // setCurrentIndex(-1) leaves nothing selected instead of failing here.
    static void escolhe(QComboBox* lista, const QString& texto) { lista->setCurrentIndex(lista->findText(texto)); }

    db::Params params;
};

TEST_F(FiltroDinamico, resumoEValoresComoAsEscolhas)
{
    // One dialog serves the three blocks below. The inputs are set before aplica calls Prepara, so
    // Prepara has to keep what was chosen.
    TFiltroDinamico f;
    f.w_Data1->setDate(QDate(2026, 3, 1));
    f.w_Data2->setDate(QDate(2026, 3, 31));
    EXPECT_EQ(aplica(f, {QStringLiteral("DATA1"), QStringLiteral("DATA2")}),
              QStringList{QStringLiteral("Data: 01/03/2026 até 31/03/2026")});
    EXPECT_EQ(params[QStringLiteral("DATA2")].value().toDate(), QDate(2026, 3, 31));

    escolhe(f.w_Convenio1, QStringLiteral("PLANO 5"));
    escolhe(f.w_Convenio2, QStringLiteral("PLANO 9"));
    // The line shows the codes, not the chosen names: PLANO 5 and PLANO 9 give "5 até 9".
    EXPECT_EQ(aplica(f, {QStringLiteral("CONVENIO1"), QStringLiteral("CONVENIO2")}),
              QStringList{QStringLiteral("Convênio: 5 até 9")});
    EXPECT_EQ(params[QStringLiteral("CONVENIO1")].value().toInt(), 5);
    // The end of a range without its start writes its own line.
    EXPECT_EQ(aplica(f, {QStringLiteral("CONVENIO2")}), QStringList{QStringLiteral("Convênio: até 9")});

    escolhe(f.x_Grupo, QStringLiteral("CLINICOS"));
    escolhe(f.w_Medico1, QStringLiteral("MEDICO 5"));
    escolhe(f.w_Medico2, QStringLiteral("MEDICO 8"));
    // The group line shows the name while the parameter gets the code: CLINICOS in the summary, 2
    // in GRUPO1. The doctors show their codes, as the insurers do.
    EXPECT_EQ(aplica(f, {QStringLiteral("GRUPO1"), QStringLiteral("MEDICO1"), QStringLiteral("MEDICO2")}),
              (QStringList{QStringLiteral("Grupo Profissional: CLINICOS"), QStringLiteral("Médico: 5 até 8")}));
    EXPECT_EQ(params[QStringLiteral("GRUPO1")].value().toInt(), 2);
}

TEST_F(FiltroDinamico, caixasDeTodosCorEValor)
{
    TFiltroDinamico f;
    // Every specialty: 0 and no line.
    EXPECT_TRUE(aplica(f, {QStringLiteral("ESPECIALIDADE1")}).isEmpty());
    EXPECT_EQ(params[QStringLiteral("ESPECIALIDADE1")].value().toInt(), 0);
    EXPECT_TRUE(f.CheckEspecialidade->isChecked());

    // The script gets a letter, the summary the full name: Laranja binds "L". Roxo has no letter,
    // so its line is still written while COR stays null.
    const struct {
        const char* cor;
        const char* liga;   // nullptr: nothing bound
    } cores[] = {{"Laranja", "L"}, {"Branco", "B"}, {"Roxo", nullptr}};
    for (const auto& c : cores) {
        SCOPED_TRACE(c.cor);
        escolhe(f.x_Cor, QString::fromUtf8(c.cor));
        EXPECT_EQ(aplica(f, {QStringLiteral("COR")}), QStringList{QStringLiteral("COR: ") + QString::fromUtf8(c.cor)});
        if (c.liga)
            EXPECT_EQ(params[QStringLiteral("COR")].value().toString(), QLatin1String(c.liga));
        else
            EXPECT_TRUE(params[QStringLiteral("COR")].value().isNull());
    }
    // A script without :cor gets neither the colour nor its line, whatever was chosen.
    escolhe(f.x_Cor, QStringLiteral("Laranja"));
    // VALOR binds the typed text as it is and adds no line of its own.
    f.edValor->setText(QStringLiteral("150"));
    EXPECT_TRUE(aplica(f, {QStringLiteral("VALOR")}).isEmpty());
    EXPECT_EQ(params[QStringLiteral("VALOR")].value().toString(), QStringLiteral("150"));
    // The dialog is never shown here, so isVisible would be false for any frame. isVisibleTo tells
    // whether the frame would appear once the dialog did.
    EXPECT_FALSE(f.FrameCor->isVisibleTo(&f));

    // The procedure range binds its digits without the dots.
    EXPECT_EQ(aplica(f, {QStringLiteral("CODIGOAMB1"), QStringLiteral("CODIGOAMB2")}),
              QStringList{QStringLiteral("Código AMB: 00000000 até 99999999")});
    // Nothing was typed, so the defaults bind: the widest range of eight digits, as text, which
    // keeps the leading zeros of the lower end.
    EXPECT_EQ(params[QStringLiteral("CODIGOAMB2")].value().toString(), QStringLiteral("99999999"));
}

TEST_F(FiltroDinamico, codigoDigitadoSelecionaALinha)
{
    TFiltroDinamico f;
    f.Prepara({QStringLiteral("CONVENIO1")});
    f.edConvenio1->setText(QStringLiteral("9"));
    // setText does not emit editingFinished, so the test emits it as leaving the field would.
    emit f.edConvenio1->editingFinished();
    EXPECT_EQ(f.w_Convenio1->currentText(), QStringLiteral("PLANO 9"));
    // The expected message is registered before the signal that raises it. A code that is not a
    // number must leave the earlier selection alone, hence PLANO 9 again below.
    dialogs.expect(ui::Error, QStringLiteral("'x9' não é um valor inteiro válido"));
    f.edConvenio1->setText(QStringLiteral("x9"));
    emit f.edConvenio1->editingFinished();
    EXPECT_EQ(f.w_Convenio1->currentText(), QStringLiteral("PLANO 9"));
}

}  // namespace
}  // namespace relsqltest

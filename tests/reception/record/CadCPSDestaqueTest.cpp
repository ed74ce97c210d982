// The fields the attendance's plan requires and the colours of the header's data fields.
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QTest>

#include "CadCPSRegistroFixture.h"
#include "platform/ui/DBEdit.h"

namespace cadcpsdestaquetest {
namespace {

using registrocpstest::CadCPSRegistro;

// Each name shares its index with a control in controles(): 0 pairs KCA_DATAFAT with w_Data, 8
// pairs KCSOLCREMEB with w_RCM(). Adding or moving an entry in one list means doing the same in
// the other.
const char* const kFlags[] = {"KCA_DATAFAT", "KCA_HORA",   "KCMATRICULA",     "KCA_GUIA",  "KCA_ULTPAGTO", "KCDATASAIDA",
                              "KCHORASAIDA", "KCSOLTIPO",  "KCSOLCREMEB",     "KCESPECIALIDADE", "KCSOLDATA", "KCSOLCNPJ",
                              "KCPRINCIPAL", "KCPORIGEM",  "KCA_PRODUTO",     "KC_PLANO"};

// flags() writes the plan's requirements, the form's MudaCorObrigatorio() or a focus change
// applies them, and marcados() reads back which controls carry Tag 1. Colours are checked apart
// from the Tag, since they also depend on focus and on which field was left.
class CadCPSDestaque : public CadCPSRegistro {
protected:
    // The sixteen controls, in the order of kFlags.
    static std::vector<QWidget*> controles(TCad_CPS& f)
    {
        return {f.w_Data,   f.w_Hora(), f.w_Matricula(), f.w_Guia,   f.w_UltPagto(),       f.w_DataSaida, f.w_HoraSaida(), f.w_SolTipo(),
                f.w_RCM(),    f.w_Especialidade(), f.w_DataSol(), f.w_SolCNPJ(), f.w_CodAtend, f.w_Origem(), f.w_Produto(), f.w_Plano()};
    }
    // Every flag "0" but those given "1".
    void flags(std::initializer_list<const char*> marcados, const QVariantMap& outras = {})
    {
        // Later inserts overwrite earlier ones, so the given flags win over the zeros. A flag name
        // passed in outras would be reset to "0".
        QVariantMap c = outras;
        for (const char* f : kFlags)
            c.insert(QString::fromLatin1(f), QStringLiteral("0"));
        for (const char* f : marcados)
            c.insert(QString::fromLatin1(f), QStringLiteral("1"));
        convenio(c);
        // The data set is placed on the plan again after the write, so that the form reads the new
        // values.
        Dados->Convenio->locate("CONVENIO", kConvenio);
    }
    static QStringList marcados(TCad_CPS& f)
    {
        QStringList m;
        const auto cs = controles(f);
        for (size_t i = 0; i < cs.size(); ++i)
            if (cs[i]->property("Tag").toInt() == 1)
                m << QString::fromLatin1(kFlags[i]);
        return m;
    }
};

TEST_F(CadCPSDestaque, cadaFlagMarcaSeuCampo)
{
    TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", 7}}));
    const auto cs = controles(f);
    // The form stays open between turns, so each turn also proves that the previous flag's mark
    // and colour were taken back.
    for (size_t i = 0; i < cs.size(); ++i) {
        SCOPED_TRACE(kFlags[i]);
        flags({kFlags[i]});
        f.MudaCorObrigatorio();
        EXPECT_EQ(marcados(f), QStringList{QString::fromLatin1(kFlags[i])});
        for (size_t j = 0; j < cs.size(); ++j)
            EXPECT_EQ(fundo(cs[j]), i == j ? f.CorObrigatorio() : QColor(Qt::white)) << kFlags[j];
    }
    EXPECT_EQ(f.CorObrigatorio(), QColor(226, 226, 197));
    // The card validity is never flagged.
    EXPECT_FALSE(f.w_Validade()->property("Tag").isValid());
}

TEST_F(CadCPSDestaque, orcamentoSoExigeAOrigemDasInternacoes)
{
    QStringList todos;
    for (const char* f : kFlags)
        todos << QString::fromLatin1(f);
    QStringList semOrigem = todos;
    semOrigem.removeAll(QStringLiteral("KCPORIGEM"));
    // Each case gives CODIGOPLA, A_SITUACAO and the flags that may be marked. With situation "5",
    // types 7 and 3 require only the origin and type 1 nothing. With "0", type 3 requires all
    // sixteen and type 1 all but the origin.
    const struct {
        int tipo;
        const char* situacao;
        QStringList esperados;
    } casos[] = {
        {7, "5", {"KCPORIGEM"}}, {3, "5", {"KCPORIGEM"}}, {1, "5", {}}, {1, "0", semOrigem}, {3, "0", todos},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((QString::number(c.tipo) + QStringLiteral("/") + QString::fromLatin1(c.situacao)).toStdString());
        TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", c.tipo}, {"A_SITUACAO", c.situacao}}));
        convenio({});
        // One flag is written per call; the cases expecting all of them rely on the calls adding
        // up.
        for (const char* flag : kFlags)
            convenio({{QString::fromLatin1(flag), QStringLiteral("1")}});
        Dados->Convenio->locate("CONVENIO", kConvenio);
        f.MudaCorObrigatorio();
        EXPECT_EQ(marcados(f), c.esperados);
    }
}

TEST_F(CadCPSDestaque, planoTISSNuncaExigeAGuiaEDizComoElaENumerada)
{
    TCad_CPS& f = abreEm(atendimento());
    // With FROMCONVENIO 9 the guide's flag is overruled and a hint explains the numbering. With 1,
    // below, the flag counts again and the hint must be cleared.
    flags({"KCA_GUIA"}, {{"FROMCONVENIO", 9}});
    f.MudaCorObrigatorio();
    EXPECT_EQ(f.w_Guia->property("Tag").toInt(), 0);
    EXPECT_EQ(f.w_Guia->toolTip(), QStringLiteral("Numeração na Impressão ou Gravação da Guia TISS"));

    flags({"KCA_GUIA"}, {{"FROMCONVENIO", 1}});
    f.MudaCorObrigatorio();
    EXPECT_EQ(f.w_Guia->property("Tag").toInt(), 1);
    EXPECT_TRUE(f.w_Guia->toolTip().isEmpty());
}

TEST_F(CadCPSDestaque, semPlanoNadaMuda)
{
    flags({"KCA_DATAFAT", "KCA_HORA"});
    TCad_CPS& f = abreEm(atendimento({{"CONVENIO", QVariant()}}));
    ASSERT_TRUE(f.w_Convenio()->text().isEmpty());
    // MudaCorObrigatorio() leaves 0 or 1 in the other tests, so a surviving 7 shows that the
    // control wasn't touched.
    f.w_Data->setProperty("Tag", 7);
    f.MudaCorObrigatorio();
    EXPECT_EQ(f.w_Data->property("Tag").toInt(), 7);
    EXPECT_FALSE(f.w_Hora()->property("Tag").isValid());
}

TEST_F(CadCPSDestaque, coresAposSairDoPlanoEAposOutroCampo)
{
    flags({"KCMATRICULA"});
    TCad_CPS& f = abreEm(atendimento());
    const QColor janela = QApplication::palette().color(QPalette::Base);
    // Leaving the plan gives fields that aren't required the window's own colour.
    f.w_ConvenioExit();
    EXPECT_EQ(fundo(f.w_Matricula()), f.CorObrigatorio());
    EXPECT_EQ(fundo(f.w_Hora()), janela);
    EXPECT_EQ(fundo(f.w_Especialidade()), janela);

    // Leaving any other header field colours by the general rule.
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    // The event is sent straight to the control, so no window has to be active.
    QApplication::sendEvent(f.w_Hora(), &saida);
    EXPECT_EQ(fundo(f.w_Matricula()), f.CorObrigatorio());
    // The general rule colours a field that isn't required too, with the same value
    // CorObrigatorio() has.
    EXPECT_EQ(fundo(f.w_Hora()), QColor(226, 226, 197));
    EXPECT_EQ(fundo(f.w_Especialidade()), QColor(226, 226, 197));
}

TEST_F(CadCPSDestaque, campoComFocoDestacado)
{
    flags({"KCMATRICULA"});
    TCad_CPS& f = abreEm(atendimento());
    area->show();
    area->activateWindow();
    // Focus is only granted in an active window, so the colours below would mean nothing without
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(area));
    f.w_Medico->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f.w_Medico);
    EXPECT_EQ(fundo(f.w_Medico), QColor(223, 238, 247));
    f.w_ConvenioExit();
    EXPECT_EQ(fundo(f.w_Medico), QColor(213, 255, 250)) << "the plan's exit colours the focused field its own way";
    // The sixteen plan fields take white or the mandatory colour after it.
    EXPECT_EQ(fundo(f.w_Hora()), QColor(Qt::white));
    // Moving the focus recolours both ends: the new field gets the focus colour and the one left
    // behind the general one.
    f.w_Matricula()->setFocus();
    EXPECT_EQ(fundo(f.w_Matricula()), QColor(223, 238, 247));
    EXPECT_EQ(fundo(f.w_Medico), QColor(226, 226, 197));
}

}  // namespace
}  // namespace cadcpsdestaquetest

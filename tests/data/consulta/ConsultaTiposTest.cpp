// Every kind opens on a fresh database and shows its own columns over fields its list
// really has.
#include <QLabel>
#include <map>

#include "ConsultaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

namespace consultatest {
namespace {

using Metodo = std::function<int(TConsulta&)>;

// Opens the kinds of lookup one after another and compares the dialog with the tables that
// describe them. One test walks MembrosConsulta() and uses this map to turn a method name into a
// call; another walks TiposConsulta() and goes through the general entry ShowModalParts. Both put
// the kind's word in Label3 first and inspect the open dialog from the modal script, where
// confereColunas matches grid columns to the table and to the list's fields. A member whose method
// has no entry in this map stops the first test. The last test covers a word that no kind has.
const std::map<QString, Metodo>& metodos()
{
    // The map is static, so separate calls return the same object. The caller depends on this when
    // it compares the iterator from one call with end() from another. The casts bring the Show
    // methods with other return types to the one signature of Metodo.
    static const std::map<QString, Metodo> m = {
        {"ShowAlimento", [](TConsulta& c) { return c.ShowAlimento(); }},
        {"ShowPlano", [](TConsulta& c) { return c.ShowPlano(); }},
        {"ShowTecnico", [](TConsulta& c) { return c.ShowTecnico(); }},
        {"ShowUnidadeNegocio", [](TConsulta& c) { return c.ShowUnidadeNegocio(); }},
        {"ShowUnidadeMedidas", [](TConsulta& c) { return c.ShowUnidadeMedidas(); }},
        {"ShowGrauParticipacao", [](TConsulta& c) { return c.ShowGrauParticipacao(); }},
        {"ShowPatrim", [](TConsulta& c) { return c.ShowPatrim(); }},
        {"ShowGlosa", [](TConsulta& c) { return c.ShowGlosa(); }},
        {"ShowGlosaTiss", [](TConsulta& c) { return c.ShowGlosaTiss(); }},
        {"ShowProcedimento", [](TConsulta& c) { return c.ShowProcedimento(); }},
        {"ShowMNM", [](TConsulta& c) { return c.ShowMNM(); }},
        {"ShowMNM2", [](TConsulta& c) { return c.ShowMNM2(); }},
        {"ShowCBOSUS", [](TConsulta& c) { return c.ShowCBOSUS(); }},
        {"ShowLaudoPadrao", [](TConsulta& c) { return c.ShowLaudoPadrao(); }},
        {"ShowPaciente", [](TConsulta& c) { return int(c.ShowPaciente()); }},
        {"ShowUsuario", [](TConsulta& c) { return c.ShowUsuario(); }},
        {"ShowMatMed", [](TConsulta& c) { return int(c.ShowMatMed()); }},
        {"ShowMatMed2", [](TConsulta& c) { return int(c.ShowMatMed2()); }},
        {"ShowDaih210", [](TConsulta& c) { return c.ShowDaih210(); }},
        {"ShowDispositivo", [](TConsulta& c) { return c.ShowDispositivo(); }},
        {"ShowMatColeta", [](TConsulta& c) { return c.ShowMatColeta(); }},
        {"ShowConvenio", [](TConsulta& c) { return c.ShowConvenio(); }},
        {"ShowMedicos", [](TConsulta& c) { return int(c.ShowMedicos()); }},
        {"ShowXMedicos", [](TConsulta& c) { return int(c.ShowXMedicos()); }},
        {"ShowEspecialidade", [](TConsulta& c) { return int(c.ShowEspecialidade()); }},
        {"ShowSolucoes", [](TConsulta& c) { return int(c.ShowSolucoes()); }},
        {"ShowEspecialidadeMed", [](TConsulta& c) { return int(c.ShowEspecialidadeMed()); }},
        {"ShowClinica", [](TConsulta& c) { return c.ShowClinica(); }},
        {"ShowGrupoSUS", [](TConsulta& c) { return int(c.ShowGrupoSUS()); }},
        {"ShowGrupoSUS2", [](TConsulta& c) { return int(c.ShowGrupoSUS2()); }},
        {"ShowEspecialSUS", [](TConsulta& c) { return int(c.ShowEspecialSUS()); }},
        {"ShowAtendimentoSUS", [](TConsulta& c) { return int(c.ShowAtendimentoSUS()); }},
        {"ShowFEtariaSUS", [](TConsulta& c) { return int(c.ShowFEtariaSUS()); }},
        {"ShowKits", [](TConsulta& c) { return int(c.ShowKits()); }},
        {"ShowKits1", [](TConsulta& c) { return int(c.ShowKits1()); }},
        {"ShowBras", [](TConsulta& c) { return int(c.ShowBras()); }},
        {"ShowTipoConselho", [](TConsulta& c) { return int(c.ShowTipoConselho()); }},
        {"ShowTratamento", [](TConsulta& c) { return int(c.ShowTratamento()); }},
        {"ShowTabelaHon", [](TConsulta& c) { return c.ShowTabelaHon(); }},
        {"ShowCid10", [](TConsulta& c) { return c.ShowCid10(); }},
        {"ShowCidHomem", [](TConsulta& c) { return c.ShowCidHomem(); }},
        {"ShowCidMulher", [](TConsulta& c) { return c.ShowCidMulher(); }},
        {"ShowCid10Proc", [](TConsulta& c) { return c.ShowCid10Proc(); }},
        {"ShowMedicoSol", [](TConsulta& c) { return c.ShowMedicoSol(); }},
        {"ShowListaContatos", [](TConsulta& c) { return c.ShowListaContatos(); }},
        {"ShowTipoLogradouro", [](TConsulta& c) { return int(c.ShowTipoLogradouro()); }},
        {"ShowLocalizarIBGEMun", [](TConsulta& c) { return int(c.ShowLocalizarIBGEMun()); }},
    };
    return m;
}

// The grid's columns against the fields of the list it shows.
void confereColunas(TConsulta& f, const std::vector<ColunaConsulta>& esperadas, const QString& quem)
{
    // The visible list is not the same data set for every kind, so the fields are looked up in the
    // one the grid really shows.
    db::DataSet* lista = f.listaMostrada();
    // A failed ASSERT leaves this helper only. The script that called it goes on and still returns
    // its result, so the dialog gets closed.
    ASSERT_NE(lista, nullptr) << quem.toStdString();
    EXPECT_TRUE(lista->active()) << quem.toStdString();
    const auto& colunas = f.DBGrid1->columns();
    // This check must stay fatal: the loop below indexes the grid's columns by the length of the
    // expected list and would run past the end of a shorter grid.
    ASSERT_EQ(colunas.size(), esperadas.size()) << quem.toStdString();
    for (size_t i = 0; i < esperadas.size(); ++i) {
        // Columns are compared position by position, so a changed order fails as well as a missing
        // column.
        EXPECT_EQ(colunas[i]->fieldName, esperadas[i].campo) << quem.toStdString();
        EXPECT_EQ(colunas[i]->title, esperadas[i].titulo) << quem.toStdString();
        // "Ult. Preço" of the generic material kinds names a column no list has.
        if (esperadas[i].campo != QLatin1String("ULTPRECO")) {
            EXPECT_NE(lista->findField(esperadas[i].campo), nullptr)
                << quem.toStdString() << ": " << esperadas[i].campo.toStdString();
        }
    }
}

class CadaTipo : public ConsultaTest {};

TEST_F(CadaTipo, cadaMetodoAbreSuaListaComSuasColunas)
{
    for (const MembroConsulta& membro : MembrosConsulta()) {
        // The nursing-diagnosis view belongs to the questionnaire definitions.
        if (membro.palavra == QLatin1String("Diagnostico de Enfermagem"))
            continue;
        // The script runs inside this scope, so failures raised in it and in confereColunas also
        // carry the method name.
        SCOPED_TRACE(membro.metodo.toStdString());
        const auto metodo = metodos().find(membro.metodo);
        ASSERT_NE(metodo, metodos().end()) << membro.metodo.toStdString();
        // The expected title and columns come from the kind found by its word. The specialities of
        // a professional are the exception: here that word opens the list described under the same
        // word with " (todas)" added, so the entry is looked up again.
        const TipoConsulta* tipo = TipoConsultaDe(membro.palavra);
        if (membro.palavra == QLatin1String("Especialidades do Profissional"))
            tipo = TipoConsultaDe(membro.palavra + QStringLiteral(" (todas)"));
        ASSERT_NE(tipo, nullptr);
        // Shows that the dialog was really opened. Without it, a method that returned 2 early
        // would pass with none of the column checks having run.
        bool mostrou = false;
        // The script captures locals by reference. That holds because it is played during the call
        // below, while they are still alive.
        modal.answer<TConsulta>([&](TConsulta& f) {
            mostrou = true;
            EXPECT_EQ(f.windowTitle(), tipo->titulo);
            confereColunas(f, tipo->colunas, membro.metodo);
            return 2;
        });
        // The word has to be set before the call, since the Show methods compare it with their
        // own. The same dialog object serves every kind in turn, so each opening must also replace
        // the columns left by the one before.
        Consulta->Label3->setText(membro.palavra);
        EXPECT_EQ(metodo->second(*Consulta), 2);
        EXPECT_TRUE(mostrou);
    }
}

TEST_F(CadaTipo, cadaTipoDaEntradaGeralAbreComSuasColunas)
{
    for (const TipoConsulta& tipo : TiposConsulta()) {
        // Kinds without this mark are not opened through the general entry and are left to the
        // test above.
        if (!tipo.geral)
            continue;
        SCOPED_TRACE(tipo.palavra.toStdString());
        modal.answer<TConsulta>([&](TConsulta& f) {
            // The general entry may use its own title and columns. When they are empty the
            // ordinary ones of the kind apply, and the column check below follows the same
            // fallback.
            EXPECT_EQ(f.windowTitle(), tipo.tituloGenerico.isEmpty() ? tipo.titulo : tipo.tituloGenerico);
            // Columns are checked only when the list is the dialog's own Query1. Other kinds show
            // a shared data set, and there only its identity is checked: Precos for that value,
            // TabSus for the rest.
            if (tipo.listaGenerica == ListaConsulta::Query1)
                confereColunas(f, tipo.colunasGenericas.empty() ? tipo.colunas : tipo.colunasGenericas,
                               tipo.palavra);
            else
                EXPECT_EQ(f.listaMostrada(), tipo.listaGenerica == ListaConsulta::Precos ? Dados->Precos
                                                                                       : Dados->TabSus);
            return 2;
        });
        Consulta->Label3->setText(tipo.palavra);
        // ShowModalParts takes no argument, so the word in Label3 alone selects the kind.
        EXPECT_EQ(Consulta->ShowModalParts(), 2);
    }
}

TEST_F(CadaTipo, palavraDesconhecidaDeixaUmaColunaVaziaSobreALIstaAnterior)
{
    // This canned result is set once ahead of two openings, as the test looks only at what the
    // dialog keeps after closing.
    modal.result<TConsulta>(2);
    Consulta->Label3->setText(QStringLiteral("CID10"));
    Consulta->ShowModalParts();
    // An unknown word does not fail. The grid drops to a single column without a field, while
    // Query1 keeps the SQL of the CID10 opening before it.
    Consulta->Label3->setText(QStringLiteral("NaoExiste"));
    Consulta->ShowModalParts();
    ASSERT_EQ(Consulta->DBGrid1->columns().size(), 1u);
    EXPECT_TRUE(Consulta->DBGrid1->columns().front()->fieldName.isEmpty());
    // The text of the earlier query shows that no new list was prepared for the unknown word.
    EXPECT_TRUE(Consulta->Query1->sql().text().contains(QStringLiteral("FROM CID")));
}

}  // namespace
}  // namespace consultatest

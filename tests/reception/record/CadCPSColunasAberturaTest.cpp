// The account grids' columns and captions the installation and the user's rights decide
// when the record is made and each time it is activated, on stand-in account pages built
// under the account side's names.
#include <QAbstractItemView>
#include <QLabel>
#include <QVBoxLayout>

#include "CadCPSRegistroFixture.h"
#include "data/xDados.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"

namespace cadcpscolunasaberturatest {
namespace {

using registrocpstest::CadCPSRegistro;

// The grid is parented to the page, so Qt deletes it with that page, and its object name is the
// one coluna() looks up with findChild. Visible columns are added before the hidden ones, whatever
// the argument order suggests.
ui::DBGrid* gradeComColunas(QWidget* pai, db::DataSource* fonte, const char* nome,
                            std::initializer_list<const char*> ocultas, std::initializer_list<const char*> visiveis)
{
    auto* g = new ui::DBGrid(fonte, pai);
    g->setObjectName(QString::fromLatin1(nome));
    for (const char* c : visiveis)
        g->addColumn(QString::fromLatin1(c));
    for (const char* c : ocultas) {
        ui::GridColumn& col = g->addColumn(QString::fromLatin1(c));
        // Hiding takes two marks: the flag on the column's description and the section hidden in
        // the view. visivel() reads the view's mark, and the column just appended is the last one,
        // hence size minus one.
        col.visible = false;
        g->setColumnHidden(int(g->columns().size()) - 1, true);
    }
    return g;
}

class CadCPSColunasAbertura : public CadCPSRegistro {
protected:
    void SetUp() override
    {
        CadCPSRegistro::SetUp();
        // Must be set before a test calls abreEm, so that the record opened there gets these
        // grids. The starting visibility matters: GLOSATIPO or VIA seen later means the record
        // showed it, TECNICA gone means the record hid it.
        Ganchos_CadCPS().CriaPaginasConta = [](RegistroAtendimento& c, QWidget* tela1, QWidget* tela3) {
            gradeComColunas(tela1, c.xCPS2, "GridProcedimento",
                            {"MATERIAL", "GLOSATIPO", "GLOSATIPO2", "AIH_APRES", "APRESENTACAO", "SERVICO", "CLASSIFICACAO",
                             "VIA"},
                            {"VALOR", "COBRAR", "TECNICA"});
            gradeComColunas(tela1, c.xCPS3, "GridMatMed", {"GLOSATIPO"}, {"UNITARIO", "COBRAR"});
            gradeComColunas(tela3, c.xInter31, "DBGridInter3", {}, {"VALOR", "COBRAR"});
            gradeComColunas(tela3, c.xInter32, "DBGrid32", {"numerosaida"}, {"VALOR", "COBRAR"});
        };
    }
    // Finds a column by field name and, when asked, reports whether the view shows it. A missing
    // grid skips the loop and a missing field runs it out; both end in a recorded failure and a
    // null result, so callers that dereference need the names to exist.
    static ui::GridColumn* coluna(TCad_CPS& f, const char* grade, const char* campo, bool* visivel = nullptr)
    {
        auto* g = f.findChild<ui::DBGrid*>(QString::fromLatin1(grade));
        for (int i = 0; g && i < int(g->columns().size()); ++i)
            if (g->columns()[i]->fieldName == QLatin1String(campo)) {
                if (visivel)
                    *visivel = !g->isColumnHidden(i);
                return g->columns()[i].get();
            }
        ADD_FAILURE() << grade << " " << campo;
        return nullptr;
    }
    static bool visivel(TCad_CPS& f, const char* grade, const char* campo)
    {
        // Stays false when the column is not found, but coluna() has then already failed the test,
        // so an EXPECT_FALSE cannot pass on a misspelt name.
        bool v = false;
        coluna(f, grade, campo, &v);
        return v;
    }
    void usuario(const QVariantMap& colunas)
    {
        // A column name cannot be a bound parameter, so it goes into the SQL text while its value
        // is bound.
        for (auto it = colunas.begin(); it != colunas.end(); ++it)
            db::exec(db(), QStringLiteral("UPDATE USUARIOS SET %1 = :V WHERE CODIGO = :C").arg(it.key()),
                     {{"V", it.value()}, {"C", kUsuario}});
        db().defaultTransaction().commitRetaining();
        // The user's row was already read, so it is read again for the next FormActivate to see
        // the new rights.
        Dados->Vendedor->refresh();
    }
};

TEST_F(CadCPSColunasAbertura, precosEditaveisSoComSuperAcesso)
{
    TCad_CPS& f = abreEm(atendimento());
    f.FormActivate();
    const std::pair<const char*, const char*> precos[] = {
        {"GridProcedimento", "VALOR"}, {"GridMatMed", "UNITARIO"}, {"DBGridInter3", "VALOR"}, {"DBGrid32", "VALOR"}};
    for (const auto& [grade, campo] : precos)
        EXPECT_TRUE(coluna(f, grade, campo)->readOnly) << grade;
    usuario({{"SUPERACESSO", "S"}});
    // Same open record, activated again: the right is weighed at each activation, not just when
    // the record is made.
    f.FormActivate();
    for (const auto& [grade, campo] : precos)
        EXPECT_FALSE(coluna(f, grade, campo)->readOnly) << grade;
}

TEST_F(CadCPSColunasAbertura, cobrarTravadoPeloDireito)
{
    TCad_CPS& f = abreEm(atendimento());
    f.FormActivate();
    // The baseline shows the column starts editable, so the lock below comes from the right
    // granted in between.
    EXPECT_FALSE(coluna(f, "GridProcedimento", "COBRAR")->readOnly);
    direito("Bloquear Cobrar \"S/N\"");
    f.FormActivate();
    for (const char* grade : {"GridProcedimento", "GridMatMed", "DBGridInter3", "DBGrid32"})
        EXPECT_TRUE(coluna(f, grade, "COBRAR")->readOnly) << grade;
}

TEST_F(CadCPSColunasAbertura, materialPeloLaboratorioDoUsuarioEViaPeloParametro)
{
    TCad_CPS& f = abreEm(atendimento());
    f.FormActivate();
    EXPECT_FALSE(visivel(f, "GridProcedimento", "MATERIAL"));
    EXPECT_FALSE(visivel(f, "GridProcedimento", "VIA"));
    usuario({{"LABORATORIO", "S"}});
    parametro("ViaAcessoVisivel", "S");
    f.FormActivate();
    EXPECT_TRUE(visivel(f, "GridProcedimento", "MATERIAL"));
    EXPECT_TRUE(visivel(f, "GridProcedimento", "VIA"));
}

TEST_F(CadCPSColunasAbertura, colunasDoSUSNoInternamento)
{
    // The SUS columns need both a plan with FROMCONVENIO 10 and type 3 or 7: {10, 1} fails on the
    // type, {1, 3} on the plan.
    const struct {
        int fromconvenio, tipo;
        bool mostra;
    } casos[] = {{10, 3, true}, {10, 7, true}, {10, 1, false}, {1, 3, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        convenio({{"FROMCONVENIO", c.fromconvenio}});
        TCad_CPS& f = abreEm(atendimento({{"CODIGOPLA", c.tipo}}));
        f.FormActivate();
        for (const char* campo : {"AIH_APRES", "APRESENTACAO", "SERVICO", "CLASSIFICACAO"})
            EXPECT_EQ(visivel(f, "GridProcedimento", campo), c.mostra) << campo;
        // Dropped so that the next case opens a new record on its own plan and type.
        TCad_CPS::Destroi();
    }
}

TEST_F(CadCPSColunasAbertura, criacaoPelaInstalacao)
{
    // The parameters are set before the record is opened and the test does not call FormActivate
    // itself, since these columns and the selection mode are settled on opening.
    parametro("AuditoriaClassifiExc", "S");
    parametro("MultiplaSelecaoConta", "S");
    parametro("MostrarCodigoSaidaMatmetInt", "S");
    TCad_CPS& f = abreEm(atendimento());
    EXPECT_TRUE(visivel(f, "GridProcedimento", "GLOSATIPO"));
    EXPECT_TRUE(visivel(f, "GridProcedimento", "GLOSATIPO2"));
    EXPECT_TRUE(visivel(f, "GridMatMed", "GLOSATIPO"));
    EXPECT_TRUE(visivel(f, "DBGrid32", "numerosaida"));
    for (const char* grade : {"GridProcedimento", "GridMatMed", "DBGridInter3", "DBGrid32"})
        EXPECT_EQ(f.findChild<ui::DBGrid*>(QString::fromLatin1(grade))->selectionMode(),
                  QAbstractItemView::ExtendedSelection)
            << grade;
    EXPECT_EQ(f.findChild<QLabel*>("LabelCidObito")->text(), "CID do Obito");
    EXPECT_TRUE(visivel(f, "GridProcedimento", "TECNICA"));
}

TEST_F(CadCPSColunasAbertura, instalacaoPublica)
{
    empresa({{"TIPOEMPRESA", "3"}});
    TCad_CPS& f = abreEm(atendimento());
    EXPECT_EQ(f.Label34()->text(), "Folha/PSF");
    EXPECT_FALSE(visivel(f, "GridProcedimento", "TECNICA"));
    EXPECT_EQ(f.findChild<QLabel*>("LabelCidObito")->text(), QString::fromUtf8("Cid da Saída"));
    EXPECT_FALSE(visivel(f, "GridProcedimento", "GLOSATIPO"));
}

}  // namespace
}  // namespace cadcpscolunasaberturatest

// The account grids' columns, captions and menu entries that the installation and the
// user's rights decide: once when the record is made, and on each activation for the
// price and charge columns and the entries that follow the attendance shown.
#include <QAbstractItemView>
#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "core/xPrograma.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/ui/FlowLayout.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/util/IniFile.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xCadCPSComponentes.h"

namespace {
namespace WS_UNIDADE {

// Adjusts the account grids, captions and menu entries to the installation's parameters and the
// user's rights. ColunasDaCriacao applies what stays fixed for the life of the record;
// ColunasDaAtivacao repeats what depends on the user or on the attendance shown. Both go through
// small helpers that find a grid, column or entry by name and do nothing when it is absent, so one
// list of settings serves records with different grids. This array names the four grids that
// shared settings loop over.
const char* const kGradesConta[] = {"GridProcedimento", "GridMatMed", "DBGridInter3", "DBGrid32"};

ui::DBGrid* gradeDaConta(const QWidget& cadastro, const char* nome)
{
    return cadcps::daConta<ui::DBGrid>(cadastro, nome);
}

// Finds a column by field name, ignoring case. The pointer belongs to the grid and must not be
// deleted or kept beyond the column's life; it is null when the grid or the column is missing, and
// indice is written only on a match.
ui::GridColumn* colunaAbertura(ui::DBGrid* grade, const char* campo, int* indice = nullptr)
{
    if (!grade)
        return nullptr;
    const auto& colunas = grade->columns();
    for (int i = 0; i < int(colunas.size()); ++i)
        if (colunas[i]->fieldName.compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) {
            if (indice)
                *indice = i;
            return colunas[i].get();
        }
    return nullptr;
}

void poeColuna(ui::DBGrid* grade, const char* campo, bool visivel)
{
    int i = -1;
    if (ui::GridColumn* c = colunaAbertura(grade, campo, &i)) {
        // The column's own flag and the view's hidden state are changed together, so that the two
        // do not disagree.
        c->visible = visivel;
        grade->setColumnHidden(i, !visivel);
    }
}

void travaColuna(ui::DBGrid* grade, const char* campo, bool somenteLeitura)
{
    if (ui::GridColumn* c = colunaAbertura(grade, campo))
        c->readOnly = somenteLeitura;
}

void exigeUnidade(db::DataSet* itens)
{
    if (itens)
        if (db::Field* f = itens->findField(QStringLiteral("UNIDADENEGOCIO")))
            f->required = true;
}

bool direitoAbertura(const QString& operacao)
{
    return VerificaAcesso(operacao, 2, 0, 0, QStringLiteral("F"));
}

// Reads a column of the row the shared user list stands on. A closed or empty list, or a missing
// column, gives an empty string, which fails the comparisons with "S" and so grants nothing.
QString doUsuario(const char* coluna)
{
    db::DataSet* v = Dados->Vendedor;
    if (!v || !v->active() || v->isEmpty())
        return {};
    db::Field* f = v->findField(QString::fromLatin1(coluna));
    return f ? f->asString().trimmed() : QString();
}

void mostraEntrada(const QWidget& cadastro, const char* nome, bool visivel)
{
    if (auto* a = cadastro.findChild<QAction*>(QString::fromLatin1(nome)))
        a->setVisible(visivel);
}

}  // namespace WS_UNIDADE
}  // namespace

// Applies the installation's settings. Options such as the audit and partner columns are only
// switched on here, so their absence relies on the grids starting with them hidden.
void TCad_CPS::ColunasDaCriacao()
{
    namespace u = WS_UNIDADE;
    using agenda::Parametro;
    TDados& d = *Dados;
    const auto ligado = [](const char* chave) { return Parametro(QString::fromLatin1(chave)) == QLatin1String("S"); };
    ui::DBGrid* procedimentos = u::gradeDaConta(*this, "GridProcedimento");
    // Filled only while the box is empty, so a second run adds no duplicates. The second field
    // supplies the text when the list has more than one, otherwise the first.
    if (priv->w_Maquineta->count() == 0 && d.Maquineta && d.Maquineta->active())
        for (d.Maquineta->first(); !d.Maquineta->eof(); d.Maquineta->next())
            priv->w_Maquineta->addItem(d.Maquineta->fields().size() > 1 ? d.Maquineta->fields()[1]->asString()
                                                                   : d.Maquineta->fields()[0]->asString());
    if (ligado("AuditoriaClassifiExc")) {
        for (const char* entrada : {"Audittipos", "Tipoaudit", "InluirAuditoria1", "GlosaTipo"})
            u::mostraEntrada(*this, entrada, true);
        for (const char* grade : u::kGradesConta)
            for (const char* campo : {"GLOSATIPO", "GLOSATIPO2"})
                u::poeColuna(u::gradeDaConta(*this, grade), campo, true);
    }
    if (ligado("ExibirParceiro"))
        u::poeColuna(procedimentos, "CREMEBSOL", true);
    if (ligado("RequerirUnidadeNegocio")) {
        // This parameter demands the business unit only in CPS2 and Inter3; production by unit,
        // below, extends the demand to CPS3 and Inter32 as well.
        u::exigeUnidade(d.CPS2);
        u::exigeUnidade(d.Inter3);
    }
    if (ProducaoPorUnidadeAtiva) {
        if (priv->UnidadedeNegocio1)
            priv->UnidadedeNegocio1->setChecked(true);
        u::poeColuna(u::gradeDaConta(*this, "GridMatMed"), "UNIDADENEGOCIO", true);
        for (db::DataSet* itens : {d.CPS2, d.CPS3, d.Inter3, d.Inter32})
            u::exigeUnidade(itens);
    }
    if (auto* auditoria = findChild<QPushButton*>(QStringLiteral("SpeedButton63")))
        auditoria->show();
    // The tests are ordered so that the field is read only from an open company table that has it;
    // otherwise the installation counts as not public.
    const bool publico = d.Empresas->active() && d.Empresas->findField(QStringLiteral("TIPOEMPRESA")) &&
                         d.Empresas->field(QStringLiteral("TIPOEMPRESA")).asString() == QLatin1String("3");
    if (publico) {
        priv->Label34->setText(QStringLiteral("Folha/PSF"));
        u::poeColuna(procedimentos, "TECNICA", false);
        priv->w_ProdutoPSF->setVisible(ligado("MostraPSFSUS"));
    }
    auto* rotulo = findChild<QLabel*>(QStringLiteral("LabelCidObito"));
    // The label is created once, under a name that later calls find again. Without the box or its
    // parent there is nowhere to put it, and rotulo stays null.
    if (!rotulo && priv->w_CidObito && priv->w_CidObito->parentWidget()) {
        rotulo = cadcps::nomeado(new QLabel(priv->w_CidObito->parentWidget()), "LabelCidObito");
        // Placed by the group's layout before its box, never over the group's title.
        QLayout* grupo = priv->w_CidObito->parentWidget()->layout();
        // Inserting at the box's own index pushes the box one place on, which leaves the label
        // directly before it.
        if (auto* l = qobject_cast<QBoxLayout*>(grupo))
            l->insertWidget(l->indexOf(priv->w_CidObito), rotulo);
        else if (auto* f = dynamic_cast<ui::FlowLayout*>(grupo))
            f->insertWidget(f->indexOf(priv->w_CidObito), rotulo);
        rotulo->setBuddy(priv->w_CidObito);
    }
    if (rotulo)
        rotulo->setText(publico ? QString::fromUtf8("Cid da Saída") : QStringLiteral("CID do Obito"));
    if (ligado("MultiplaSelecaoConta"))
        for (const char* grade : u::kGradesConta)
            if (ui::DBGrid* g = u::gradeDaConta(*this, grade))
                g->setSelectionMode(QAbstractItemView::ExtendedSelection);
    u::poeColuna(u::gradeDaConta(*this, "DBGrid32"), "numerosaida", ligado("MostrarCodigoSaidaMatmetInt"));
}

// Runs on each activation because the user and the attendance may have changed since the last one.
// Most settings are therefore written in both directions, shown or hidden, locked or free.
void TCad_CPS::ColunasDaAtivacao()
{
    namespace u = WS_UNIDADE;
    using agenda::Parametro;
    TDados& d = *Dados;
    ui::DBGrid* procedimentos = u::gradeDaConta(*this, "GridProcedimento");
    const bool mestre = d.UsuarioLogado() == 1;
    if (!mestre) {
        // This right restricts instead of granting: a user who has it finds the COBRAR column
        // read-only in all four grids. User 1 is not put through the check.
        const bool bloqueia = u::direitoAbertura(QStringLiteral("Bloquear Cobrar \"S/N\""));
        for (const char* grade : u::kGradesConta)
            u::travaColuna(u::gradeDaConta(*this, grade), "COBRAR", bloqueia);
    }
    u::poeColuna(procedimentos, "MATERIAL", u::doUsuario("LABORATORIO") == QLatin1String("S"));
    // Prices can be edited by user 1 and by users marked "S" in SUPERACESSO; for everyone else the
    // price columns below become read-only.
    const bool precos = mestre || u::doUsuario("SUPERACESSO") == QLatin1String("S");
    const std::pair<const char*, const char*> colunasPreco[] = {
        {"GridProcedimento", "VALOR"}, {"GridMatMed", "UNITARIO"}, {"DBGridInter3", "VALOR"}, {"DBGrid32", "VALOR"}};
    for (const auto& [grade, campo] : colunasPreco)
        u::travaColuna(u::gradeDaConta(*this, grade), campo, !precos);
    // An ini file without this key reads as "0", so the transfer button stays hidden until the key
    // is set to "1".
    if (auto* transfere = findChild<QPushButton*>(QStringLiteral("sp_TransferProcedimento")))
        transfere->setVisible(util::readString(IniConfig, "atendimento", "transfprocedimento", QStringLiteral("0")) ==
                              QLatin1String("1"));
    if (auto* doppler = Menu1->findChild<QAction*>(QStringLiteral("Calcularos70doDopplereIncluirnovoProcedimento1")))
        doppler->setVisible(Parametro(QStringLiteral("ExibirOpcaoLancarDoppler70%")) == QLatin1String("S"));
    u::poeColuna(procedimentos, "VIA", Parametro(QStringLiteral("ViaAcessoVisivel")) == QLatin1String("S"));
    const int c = tipoAtendimento();
    // Under a SUS plan, kinds 3, 7 and 9 also need the AIH, presentation, service and
    // classification columns in the procedures grid.
    if (planoSUS() && (c == 3 || c == 7 || c == 9))
        for (const char* campo : {"AIH_APRES", "APRESENTACAO", "SERVICO", "CLASSIFICACAO"})
            u::poeColuna(procedimentos, campo, true);
}

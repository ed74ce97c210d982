// Kits posted from the desk: through the package dialog when the institution uses it
// (EMPRESAS.PACOTEATIVO "S"), otherwise chosen in the kit lookup and posted here into the
// account or as exam requests; and the procedures of the selectable packages.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QDateEdit>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xGanchosCPSMed.h"
#include "consultation/xIncluirPacote.h"
#include "consultation/xLancaKit.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

// Key releases of a grid, handed to the desk.
class SoltaTecla : public QObject {
public:
    // The parent `pai` owns the filter through Qt. The callback given in `ligaKits` captures the
    // desk, which is also the parent, so the filter is deleted along with the object it calls back
    // into.
    SoltaTecla(QObject* pai, std::function<void(int)> f) : QObject(pai), f_(std::move(f)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Qt does not support exceptions escaping an event handler, so the callback runs inside
        // `ui::guarded`. The event is then passed to the base filter, which does not consume it,
        // and the grid still gets its key release.
        if (e->type() == QEvent::KeyRelease)
            ui::guarded([&] { f_(static_cast<QKeyEvent*>(e)->key()); });
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void(int)> f_;
};

// A closed or empty `Empresas` counts as "no package dialog", which sends the callers to the kit
// lookup. The value is trimmed but compared with case: "S " passes, "s" does not.
bool pacoteAtivo(TDados& dados)
{
    return dados.Empresas->active() && !dados.Empresas->isEmpty() &&
           dados.Empresas->field(QStringLiteral("PACOTEATIVO")).asString().trimmed() == QLatin1String("S");
}

// Drops an unsaved row instead of posting it. The callers run this first because `escolheKit`
// refuses items that are not in Browse. Closed or browsing datasets are left alone.
void cancelaPendentes(std::initializer_list<db::DataSet*> dss)
{
    for (db::DataSet* ds : dss)
        if (ds->active() && (ds->state() == db::State::Edit || ds->state() == db::State::Insert))
            ds->cancel();
}

// The plan whose kit values the kit lookup shows: the attendance's under ExibirValorPacoteKit.
int convenioDosKits(db::DataSet& cps1)
{
    QString exibe;
    BuscaParametro(QStringLiteral("ExibirValorPacoteKit"), exibe);
    // Any value other than exactly "S" gives plan 0 instead of the attendance's `CONVENIO`.
    return exibe == QLatin1String("S") ? cps1.field(QStringLiteral("CONVENIO")).asInteger() : 0;
}

// The page must already have a layout, since the button is added to it directly. `nome` becomes
// the Qt object name.
QPushButton* botaoKit(QWidget* pagina, const char* nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, pagina);
    b->setObjectName(QString::fromLatin1(nome));
    pagina->layout()->addWidget(b);
    return b;
}

// The kit the user picks for the attendance's items `itens` (opened when closed), the
// attendance's plan made current first; none without an attendance, while the items are
// being edited, without the kit lookup or when no kit was chosen.
std::optional<GanchosCPSMed::EscolhaKit> escolheKit(TCad_CPSMed& mesa, TDados& dados, db::DataSet& itens)
{
    db::DataSet& cps1 = *dados.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return std::nullopt;
    if (!itens.active())
        itens.open();
    const auto& consulta = Ganchos_CPSMed().ConsultaKits;
    // Tested after the opening above, so the state read is that of an open dataset. An insert or
    // edit still in progress ends the choice here, before the plan is moved or the lookup shown.
    if (itens.state() != db::State::Browse || !consulta)
        return std::nullopt;
    dados.PosicionaNaChave(*dados.Convenio, cps1.field(QStringLiteral("CONVENIO")).asInteger());
    const GanchosCPSMed::EscolhaKit escolha = consulta(mesa, cps1.field(QStringLiteral("A_DATAFAT")).asDate(), 0);
    // A package number of zero or less is how the lookup reports that nothing was chosen, so
    // callers can rely on `pacote` being positive.
    if (escolha.pacote <= 0)
        return std::nullopt;
    return escolha;
}

}  // namespace WS_UNIDADE
}  // namespace

// The tab pages and `GridProcedimento` must exist before this runs, because the buttons are added
// to the pages and the filter is installed on the grid.
void TCad_CPSMed::ligaKits()
{
    using namespace WS_UNIDADE;
    const QString kit = QStringLiteral("Kit de Procedimento (Ctrl + Ins)");
    d_->SpeedButton9 = botaoKit(d_->tsHonorarios, "SpeedButton9", kit);
    d_->SpeedButton15 = botaoKit(d_->tsMatMed, "SpeedButton15", kit);
    d_->PacoteExame = botaoKit(d_->tsSolicitacao, "PacoteExame", kit);
    d_->SpeedButton68 = botaoKit(d_->tsSolicitacao, "SpeedButton68", QStringLiteral("Inserir procedimentos de pacotes selecionáveis."));
    // Both buttons share one handler. What differs is the tab in view, which decides at the end of
    // `LancamentoKitConta` which dataset is reopened.
    for (QPushButton* b : {d_->SpeedButton9, d_->SpeedButton15})
        ui::connect(b, &QPushButton::clicked, this, [this] { SpeedButton9Click(); });
    ui::connect(d_->PacoteExame, &QPushButton::clicked, this, [this] { PacoteExameClick(); });
    ui::connect(d_->SpeedButton68, &QPushButton::clicked, this, [this] { SpeedButton68Click(); });
    // Evaluated once, here: a hook registered later would leave the button disabled.
    // `SpeedButton68Click` tests the hook again before calling it.
    d_->SpeedButton68->setEnabled(bool(Ganchos_CPSMed().SelecionaPacotes));
    d_->GridProcedimento->installEventFilter(new SoltaTecla(this, [this](int k) { GridProcedimentoKeyUp(k); }));
}

void TCad_CPSMed::AbreIncluirPacote()
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!cps1.active() || cps1.isEmpty())
        return;
    // The dialog is created on first use and kept with the desk as parent, so the fields below are
    // refilled at every opening or they would show the previous attendance.
    if (!d_->IncluirPacote)
        d_->IncluirPacote = new TIncluirPacote(dados_, this);
    d_->IncluirPacote->w_Medico->setText(cps1.field(QStringLiteral("MEDRESP")).asString());
    d_->IncluirPacote->w_Data->setDate(cps1.field(QStringLiteral("A_DATAFAT")).asDate());
    // `NOMEMEDICO` is looked up with `findField` because the dataset may lack it; the name is then
    // blank.
    db::Field* nome = cps1.findField(QStringLiteral("NOMEMEDICO"));
    d_->IncluirPacote->w_NomeMedico->setText(nome ? nome->asString() : QString());
    // The doctor and date widgets are hidden after being filled: they still hold the attendance's
    // values, but the user cannot change them here.
    for (QWidget* w : std::initializer_list<QWidget*>{d_->IncluirPacote->w_Data, d_->IncluirPacote->w_Medico,
                                                      d_->IncluirPacote->w_NomeMedico, d_->IncluirPacote->LabelData,
                                                      d_->IncluirPacote->LabelMedico})
        w->hide();
    d_->IncluirPacote->LancamentoKit = cps1.field(QStringLiteral("A_DATAFAT")).asDate();
    d_->IncluirPacote->ConvenioKit = WS_UNIDADE::convenioDosKits(cps1);
    d_->IncluirPacote->resize(d_->IncluirPacote->width(), 174);
    ui::Modal::exec(*d_->IncluirPacote);
}

void TCad_CPSMed::GridProcedimentoKeyUp(int key)
{
    if (key != Qt::Key_Insert)
        return;
    // The cancel comes before the `FATURISTA` test, so releasing Insert drops a pending row of
    // `CPS2` or `CPS3` whoever the user is.
    WS_UNIDADE::cancelaPendentes({dados_.CPS2, dados_.CPS3});
    if (!d_->PesquisaMed->active() || d_->PesquisaMed->isEmpty() ||
        d_->PesquisaMed->field(QStringLiteral("FATURISTA")).asString() != QLatin1String("S"))
        return;
    if (WS_UNIDADE::pacoteAtivo(dados_))
        AbreIncluirPacote();
    else
        LancamentoKitConta();
}

void TCad_CPSMed::SpeedButton9Click()
{
    // Same route as the Insert key, but without the `FATURISTA` condition.
    WS_UNIDADE::cancelaPendentes({dados_.CPS2, dados_.CPS3});
    if (WS_UNIDADE::pacoteAtivo(dados_))
        AbreIncluirPacote();
    else
        LancamentoKitConta();
}

void TCad_CPSMed::LancamentoKitConta()
{
    using namespace WS_UNIDADE;
    const std::optional<GanchosCPSMed::EscolhaKit> escolhido = escolheKit(*this, dados_, *dados_.CPS2);
    if (!escolhido)
        return;
    const GanchosCPSMed::EscolhaKit& escolha = *escolhido;
    db::DataSet& cps1 = *dados_.CPS1;
    const int convenio = cps1.field(QStringLiteral("CONVENIO")).asInteger();
    const int pacote = escolha.pacote;
    const QString numero = QString::number(pacote);
    // Created once a kit has been chosen, so leaving the lookup begins no posting. It must stay
    // alive until `conclui()`, after the last line.
    lancakit::Lancamento lancamento(dados_);
    const lancakit::Kit kit = lancakit::LeKit(dados_, pacote, convenio);
    // The doctor picked in the lookup wins; otherwise the attendance's `MEDRESP` is used.
    const int medico = escolha.medico > 0 ? escolha.medico : cps1.field(QStringLiteral("MEDRESP")).asInteger();
    auto procedimento = [&](const QString& codigo, const lancakit::Linha& l) {
        lancakit::LinhaDoKit(dados_, codigo, QStringLiteral("Codigo "), [&] {
            QVariantMap colunas;
            // An empty `cobrar` leaves `COBRAR` out of the map instead of passing a blank value.
            if (!l.cobrar.isEmpty())
                colunas.insert(QStringLiteral("COBRAR"), l.cobrar);
            lancakit::NovoProcedimento(dados_, codigo, l.quantidade, colunas, medico);
            // Written between `NovoProcedimento` and `post()`, while the row is still open. The
            // `MEDRESP` fallback is not written here; it goes through the `medico` argument alone.
            if (escolha.medico > 0)
                dados_.CPS2->field(QStringLiteral("A_MEDICOS")).setValue(escolha.medico);
            dados_.CPS2->post();
        });
    };

    // Translated procedures, once.
    const lancakit::Tabela tabela = lancakit::TabelaDoPlano(dados_, convenio);
    // The quantity asked for does not apply to this group: with a quantity of 3, a `pacote5` line
    // is posted once and a `pacote3` line three times. A line that cannot be translated is skipped
    // and the loop goes on.
    for (const lancakit::Linha& l : kit.pacote5) {
        const std::optional<QVariantMap> ref = lancakit::Referencia(dados_, l.codigo);
        if (!ref) {
            ui::Dialogs::information(QStringLiteral("Não existe Ref. com esse Codigo na Tabela de Pacotes.\r"
                                                    "Favor comunicar ao CPD. Pacote:") +
                                     numero + QStringLiteral("\rCodigo AMB:") + l.codigo);
            continue;
        }
        // The table is read once before the loop, so when it does not exist no `pacote5` line is
        // posted, while the groups below still are.
        if (!tabela.existe) {
            ui::Dialogs::information(QStringLiteral("Não encontrei tabela de Honorários para o convênio\r") +
                                     tabela.nomePlano + QStringLiteral("\rFavor comunicar ao Faturamento. Tabela:") +
                                     QString::number(tabela.numero));
            continue;
        }
        const QString codigo = lancakit::Traduz(*ref, RotinaPacote::KitConta, tabela.padrao, l.codigo);
        if (!codigo.isEmpty())
            procedimento(codigo, l);
    }
    // The plan's and the general procedures and the materials, as many times as asked.
    const int vezes = escolha.quantidade;
    // The whole group is repeated, so lines A and B with a quantity of 2 go in as A, B, A, B, each
    // with its own `quantidade` unmultiplied. Zero or less posts nothing from these groups.
    for (int i = 0; i < vezes; ++i)
        for (const lancakit::Linha& l : kit.pacote3)
            procedimento(l.codigo, l);
    for (int i = 0; i < vezes; ++i)
        for (const lancakit::Linha& l : kit.pacote4)
            procedimento(l.codigo, l);
    if (!dados_.CPS3->active())
        dados_.CPS3->open();
    // The installation that keeps materials off the desk's postings keeps them off here too.
    if (lancakit::MateriaisPermitidos(kit)) {
        // The date chosen in the lookup, or `A_DATAFAT` when that one is not valid, at midnight.
        const QDateTime data(escolha.lancamento.isValid() ? escolha.lancamento : cps1.field(QStringLiteral("A_DATAFAT")).asDate(),
                             QTime(0, 0));
        for (int i = 0; i < vezes; ++i)
            for (const lancakit::Linha& l : kit.pacote2)
                lancakit::LinhaDoKit(dados_, QString::number(l.codigomm), QStringLiteral("Codigo Mat/Med "), [&] {
                    lancakit::LancaMaterial(dados_, pacote, data, l.codigomm, l.quantidade, l.cobrar);
                });
    }
    lancamento.conclui();
    // Reopening rereads the rows for the tab in view: `CPS3` on the materials tab, `CPS2` on any
    // other.
    db::DataSet& reabre = d_->PageControl2->currentWidget() == d_->tsMatMed ? *dados_.CPS3 : *dados_.CPS2;
    reabre.close();
    reabre.open();
}

void TCad_CPSMed::PacoteExameClick()
{
    using namespace WS_UNIDADE;
    cancelaPendentes({dados_.CPS6});
    if (pacoteAtivo(dados_)) {
        db::DataSet& atendimento = *dados_.CPS1;
        // In package mode the method ends here even when the hook or the attendance is missing;
        // the kit lookup is not a fallback.
        if (const auto& dialogo = Ganchos_CPSMed().IncluirPacoteCPS6; dialogo && atendimento.active() && !atendimento.isEmpty())
            dialogo(*this, atendimento.field(QStringLiteral("A_DATAFAT")).asDate(), convenioDosKits(atendimento));
        return;
    }
    const std::optional<GanchosCPSMed::EscolhaKit> escolhido = escolheKit(*this, dados_, *dados_.CPS6);
    if (!escolhido)
        return;
    const GanchosCPSMed::EscolhaKit& escolha = *escolhido;
    db::DataSet& cps1 = *dados_.CPS1;
    const int convenio = cps1.field(QStringLiteral("CONVENIO")).asInteger();
    const QString numero = QString::number(escolha.pacote);
    lancakit::Lancamento lancamento(dados_);
    const lancakit::Kit kit = lancakit::LeKit(dados_, escolha.pacote, convenio);
    const lancakit::Tabela tabela = lancakit::TabelaDoPlano(dados_, convenio);
    // A request takes the code alone: the line's quantity and charge mark are not passed on,
    // unlike in the account posting.
    auto pedido = [&](const QString& codigo) {
        lancakit::LinhaDoKit(dados_, codigo, QStringLiteral("Codigo "), [&] { lancakit::LancaPedido(dados_, codigo); });
    };
    for (const lancakit::Linha& l : kit.pacote5) {
        const QString codigo = lancakit::CodigoTraduzido(dados_, l, tabela, RotinaPacote::PacoteExame, numero);
        if (codigo.isEmpty())
            continue;
        // Lines marked "O" are optional. A refusal skips that line alone, and the question shows
        // the kit's own code while the translated one is posted.
        if (l.cobrar == QLatin1String("O") &&
            !ui::Dialogs::ask(QStringLiteral("Deseja Lançar o item de código ") + l.codigo + QStringLiteral(" na conta"),
                              ui::Information))
            continue;
        pedido(codigo);
    }
    // A quantity of 2 with three lines makes six requests. The kit's materials in `pacote2` are
    // not used for exams.
    for (int i = 0; i < escolha.quantidade; ++i)
        for (const lancakit::Linha& l : kit.pacote3)
            pedido(l.codigo);
    for (int i = 0; i < escolha.quantidade; ++i)
        for (const lancakit::Linha& l : kit.pacote4)
            pedido(l.codigo);
    lancamento.conclui();
}

void TCad_CPSMed::SpeedButton68Click()
{
    const auto& seleciona = Ganchos_CPSMed().SelecionaPacotes;
    if (!seleciona || !dados_.CPS1->active() || dados_.CPS1->isEmpty())
        return;
    const std::optional<QStringList> escolhidos = seleciona(*this);
    // No value means the selection was abandoned. An empty list is not the same: it goes on and
    // concludes without lines.
    if (!escolhidos)
        return;
    lancakit::Lancamento lancamento(dados_);
    for (const QString& entrada : *escolhidos) {
        // A group of two digits in front of the eight-digit code.
        const QString codigo = entrada.size() == 10 ? entrada.mid(2, 8) : entrada;
        lancakit::LinhaDoKit(dados_, codigo, QStringLiteral("Codigo "),
                                                [&] { lancakit::LancaPedido(dados_, codigo); });
    }
    lancamento.conclui();
}

// The attendance's exam requests printed from the desk: the outside requests by type,
// signed with the requesting professional's initials, their reprint, the SUS form, the
// main requested procedure and the procedure's preparation notes.
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xGanchosCPSMed.h"
#include "core/xOrientacaoProcedimento.h"
#include "core/xParametros.h"
#include "core/xRotinasExternas.h"
#include "core/xSGBD.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "data/xLaudosQuadro.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// FiltroTipo adds " AND ..." to this line of the CPS6 query, so it must lie within the condition
// of a query that also reads SERVICOS.
constexpr int kLinhaFiltroPedidos = 3;

bool comLinhaEx(const db::DataSet& ds)
{
    return ds.active() && !ds.isEmpty();
}

// The request list of the attendance, by procedure type while a print walks it; every
// way out of the print gives the list back whole.
class FiltroTipo {
public:
    // The line is copied before anything changes it, and the destructor puts that copy back. The
    // dataset is held by reference and must outlive the filter.
    FiltroTipo(db::DataSet& cps6, const QString& tipo) : cps6_(cps6), original_(cps6.sql().line(kLinhaFiltroPedidos))
    {
        // An empty type or "T" means all types: the dataset is neither closed nor changed, and the
        // destructor then leaves it alone too.
        if (tipo.isEmpty() || tipo == QLatin1String("T"))
            return;
        cps6_.close();
        cps6_.sql().setLine(kLinhaFiltroPedidos, original_ + QStringLiteral(" AND SERVICOS.A_TIPO = :TIPOEXAME"));
        cps6_.param(QStringLiteral("TIPOEXAME")).setValue(tipo);
        cps6_.open();
        filtrado_ = true;
    }
    ~FiltroTipo()
    {
        if (!filtrado_)
            return;
        cps6_.close();
        cps6_.sql().setLine(kLinhaFiltroPedidos, original_);
        // Opening can raise an error, and an exception leaving a destructor would end the program,
        // so the reopening runs guarded.
        ui::guarded([this] { cps6_.open(); });
    }

private:
    db::DataSet& cps6_;
    QString original_;
    bool filtrado_ = false;
};

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSMed::ligaExames()
{
    // The hooks are read here to enable the controls, so they must be set before this runs: a
    // button or menu entry whose hook is empty at this point is disabled.
    const GanchosCPSMed& g = Ganchos_CPSMed();
    d_->Exames = new QPushButton(QStringLiteral("Exames"), d_->tsSolicitacao);
    d_->Exames->setObjectName(QStringLiteral("Exames"));
    d_->Exames->setToolTip(QStringLiteral("Solicitação de Exames Externos (Config ['relatorios'] extitulo=113)"));
    d_->tsSolicitacao->layout()->addWidget(d_->Exames);
    d_->PopupExames = new QMenu(this);
    d_->PopupExames->setObjectName(QStringLiteral("PopupExames"));
    d_->SolicitExtcRel1 = d_->PopupExames->addAction(QStringLiteral("&1 - Solicit. Ext. c/ Relatório (Receituário)"));
    d_->SolicitExtsRel1 = d_->PopupExames->addAction(QStringLiteral("&2 - Solicit. Ext. s/ Relatório (Receituário)"));
    d_->SolicitacaoSUS1 = d_->PopupExames->addAction(QStringLiteral("Solicitação exames/procedimento SUS"));
    d_->Exames->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives the point in the button's own coordinates, while popup wants screen
    // coordinates.
    connect(d_->Exames, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { d_->PopupExames->popup(d_->Exames->mapToGlobal(p)); });
    ui::connect(d_->Exames, &QPushButton::clicked, this, &TCad_CPSMed::ExamesClick);
    ui::connect(d_->SolicitExtcRel1, &QAction::triggered, this, &TCad_CPSMed::SolicitExtcRel1Click);
    ui::connect(d_->SolicitExtsRel1, &QAction::triggered, this, &TCad_CPSMed::SolicitExtsRel1Click);
    ui::connect(d_->SolicitacaoSUS1, &QAction::triggered, this, &TCad_CPSMed::SolicitacaoSUS1Click);
    d_->Exames->setEnabled(bool(g.ImprimeExames));
    d_->SolicitExtcRel1->setEnabled(bool(g.ImprimeExames));
    d_->SolicitExtsRel1->setEnabled(bool(g.ReimprimeExames));
    d_->SolicitacaoSUS1->setEnabled(bool(g.SolicitacaoExamesSUS));
    // This box starts unticked and hidden. While it stays so, ExamesClick demands at least one
    // selected outside request before it prints.
    d_->ImprimeTodosExames = new QCheckBox(d_->tsSolicitacao);
    d_->ImprimeTodosExames->setObjectName(QStringLiteral("ImprimeTodosExames"));
    d_->ImprimeTodosExames->setVisible(false);
    d_->BotaoCodPrincipal = new QPushButton(QStringLiteral("Busca Cod. Principal"), d_->tsSolicitacao);
    d_->BotaoCodPrincipal->setObjectName(QStringLiteral("BotaoCodPrincipal"));
    d_->BotaoOrientacao = new QPushButton(QStringLiteral("Orientação do Procedimento"), d_->tsSolicitacao);
    d_->BotaoOrientacao->setObjectName(QStringLiteral("BotaoOrientacao"));
    d_->tsSolicitacao->layout()->addWidget(d_->BotaoCodPrincipal);
    d_->tsSolicitacao->layout()->addWidget(d_->BotaoOrientacao);
    ui::connect(d_->BotaoCodPrincipal, &QPushButton::clicked, this, &TCad_CPSMed::BotaoCodPrincipalClick);
    ui::connect(d_->BotaoOrientacao, &QPushButton::clicked, this, &TCad_CPSMed::BotaoOrientacaoClick);

    // "Laudos Antigos": the patient's earlier reports in the reports frame.
    d_->Frame1 = LaudosQuadro::Cria(d_->tsLaudo);
    d_->Frame1->setObjectName(QStringLiteral("Frame1"));
    d_->tsLaudo->layout()->addWidget(d_->Frame1);
    // currentChanged tells only the new page, so the handler keeps the previous one in `anterior`,
    // which is why the lambda is mutable. Going from tsLaudo to another page calls tsLaudoHide,
    // coming back calls tsLaudoShow, and moves between other pages call neither.
    ui::connect(d_->PageControl4, &QTabWidget::currentChanged, this, [this, anterior = static_cast<QWidget*>(nullptr)]() mutable {
        QWidget* atual = d_->PageControl4->currentWidget();
        if (anterior == d_->tsLaudo && atual != d_->tsLaudo)
            tsLaudoHide();
        if (atual == d_->tsLaudo)
            tsLaudoShow();
        anterior = atual;
    });
}

void TCad_CPSMed::tsLaudoShow()
{
    db::DataSet& cps1 = *dados_.CPS1;
    // The reports are loaded at each entry to the page, for the patient CPS1 stands on at that
    // moment. With no attendance row the frame is left as it was.
    if (d_->Frame1 && WS_UNIDADE::comLinhaEx(cps1))
        d_->Frame1->LoadLaudo(cps1.field(QStringLiteral("CODIGOPAC")).asString());
}

void TCad_CPSMed::tsLaudoHide()
{
    d_->LCPS1->close();
    d_->LCPS2->close();
}

namespace {
namespace WS_UNIDADE {

// The print's fields for the requests created by user `usuario`: their author is the
// professional linked to that user, whose initials sign them.
PedidoImpressaoExames preparaExames(TCad_CPSMed& mesa, const QVariant& usuario, const QString& tipo, int tag)
{
    TDados& dados = mesa.dados();
    PedidoImpressaoExames p;
    // CPS1 must stand on a row here; both callers test this with comLinhaEx first.
    p.NUMCPS = dados.CPS1->field(QStringLiteral("CODIGOCPS")).asInteger();
    // A null user skips the query and counts as having no linked professional.
    const QVariant medico =
        usuario.isNull() ? QVariant()
                         : db::scalar(*dados.conexoes().Fatura, QStringLiteral("SELECT MEDICO FROM USUARIOS WHERE CODIGO = :U"),
                                      {{QStringLiteral("U"), usuario}}, dados.conexoes().TransFatura);
    // Only a positive MEDICO counts: 42 gives "42", while null or 0 gives an empty text, and the
    // request then goes out without initials.
    p.MedRespon = medico.isNull() || medico.toInt() <= 0 ? QString() : QString::number(medico.toInt());
    // Mind the names: the ImprimeTodosExames box fills the field ImprimeTudo, while the desk's
    // ImprimeTudo box fills `direto`.
    p.ImprimeTudo = mesa.ImprimeTodosExames()->isChecked();
    p.NotaMed = 0;
    // The type can still be empty when SolicitExtcRel1Click comes before any ExamesClick, so it
    // falls back to "T", all types.
    p.Tipo = tipo.isEmpty() ? QStringLiteral("T") : tipo;
    p.direto = mesa.ImprimeTudo()->isChecked();
    if (!p.MedRespon.isEmpty())
        p.Assinatura = RubricaProfissional(SGBD ? SGBD->Imagens : nullptr, SGBD ? SGBD->TransImagens : nullptr,
                                           p.MedRespon.toInt());
    // Only with this tag is a PDF path set. For attendance 120 it is
    // prontuario_120/examesprontuario_120.pdf under the folder PastaProntuario gives; if that is
    // empty, arquivoPDF stays empty.
    if (tag == 7) {
        const QString codigocps = dados.CPS1->field(QStringLiteral("CODIGOCPS")).asString();
        QString pasta;
        PastaProntuario(pasta);
        if (!pasta.isEmpty())
            p.arquivoPDF = QDir(pasta).filePath(QStringLiteral("prontuario_") + codigocps + QStringLiteral("/examesprontuario_") +
                                                codigocps + QStringLiteral(".pdf"));
        QString assinados;
        BuscaParametro(QStringLiteral("pasta_prontuario_assinado"), assinados);
        // The attendance's subfolder for signed files is made ahead of time. mkpath creates
        // missing parents and also succeeds when the folder already exists.
        if (!assinados.trimmed().isEmpty())
            QDir().mkpath(QDir(assinados.trimmed()).filePath(QStringLiteral("prontuario_") + codigocps));
    }
    return p;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSMed::ExamesClick()
{
    using namespace WS_UNIDADE;
    const GanchosCPSMed& g = Ganchos_CPSMed();
    db::DataSet& cps1 = *dados_.CPS1;
    db::DataSet& cps6 = *dados_.CPS6;
    if (!g.ImprimeExames || !comLinhaEx(cps1))
        return;
    // 1. A request being typed is stored or given up first.
    if (cps6.state() == db::State::Edit || cps6.state() == db::State::Insert) {
        // The list is closed and reopened just below, so an open edit has to be settled here, by
        // post or by cancel.
        if (ui::Dialogs::ask(QStringLiteral("Exame está em edição. Deseja Gravar?")))
            cps6.post();
        else
            cps6.cancel();
    }
    cps6.close();
    cps6.open();
    // 2. The type.
    d_->TipoExameEscolhido = g.EscolheTipoExame ? g.EscolheTipoExame(*this) : QStringLiteral("T");
    // An empty answer from the hook counts as "T", not as giving up. The choice is kept in the
    // desk, where SolicitExtcRel1Click uses it again.
    if (d_->TipoExameEscolhido.isEmpty())
        d_->TipoExameEscolhido = QStringLiteral("T");
    // Declared outside the block so that the pause comes after the filter has gone and CPS6 is
    // whole again.
    bool pausa = false;
    {
        // The filter lasts until the end of this block. The early return below also passes through
        // its destructor, so the list is restored there too.
        FiltroTipo filtro(cps6, d_->TipoExameEscolhido);
        // 3, 4. Only requests chosen for printing and made outside count.
        bool imprime = d_->ImprimeTodosExames->isChecked();
        QVariant autor;
        QString primeiroTipo;
        for (cps6.first(); !cps6.eof() && !cps6.isEmpty(); cps6.next()) {
            // Author and first type come from the same row, the first that has either a user or a
            // type. Rows with neither are passed over, and later rows no longer change the pair.
            if (autor.isNull() && primeiroTipo.isEmpty()) {
                autor = cps6.field(QStringLiteral("USER1")).value();
                primeiroTipo = cps6.field(QStringLiteral("TIPO")).asString().trimmed();
            }
            // One request with SELECAO "S" and TIPO "E" is enough to print; a ticked
            // ImprimeTodosExames makes this test unnecessary, even for an empty list.
            if (cps6.field(QStringLiteral("SELECAO")).asString().trimmed() == QLatin1String("S") &&
                cps6.field(QStringLiteral("TIPO")).asString().trimmed() == QLatin1String("E"))
                imprime = true;
        }
        if (!imprime) {
            ui::Dialogs::error(QStringLiteral("Não Existem Exames Externos para Imprimir"));
            return;
        }
        // The hook is called while the filter is in force, so CPS6 holds only requests of the
        // chosen type during the print.
        g.ImprimeExames(*this, preparaExames(*this, autor, d_->TipoExameEscolhido, d_->TagExames));
        // 7. The attendance may rest while the exams are made.
        db::DataSet& marc = *dados_.Marcacao;
        // The Marcacao row counts only if it is the appointment of this very attendance; with
        // status 4 there, no pause follows.
        const bool atendido = comLinhaEx(marc) &&
                              marc.field(QStringLiteral("NUMERO")).asInteger() == cps1.field(QStringLiteral("MARCACAO")).asInteger() &&
                              marc.field(QStringLiteral("STATUS")).asInteger() == 4;
        // A first request of type "E" means no pause. Any other type, or an empty one, leads to
        // the pause unless the appointment has status 4.
        pausa = primeiroTipo != QLatin1String("E") && !atendido;
    }
    if (pausa)
        PausaAtendimento();
}

void TCad_CPSMed::SolicitExtcRel1Click()
{
    const auto& imprime = Ganchos_CPSMed().ImprimeExames;
    db::DataSet& cps6 = *dados_.CPS6;
    if (!imprime || !WS_UNIDADE::comLinhaEx(*dados_.CPS1))
        return;
    // Unlike ExamesClick, this takes the author from the row CPS6 stands on, not the first one,
    // and prints without asking for a type, filtering the list or pausing. Without a request row
    // the author is null and there is no signature.
    const QVariant autor = WS_UNIDADE::comLinhaEx(cps6) ? cps6.field(QStringLiteral("USER1")).value() : QVariant();
    imprime(*this, WS_UNIDADE::preparaExames(*this, autor, d_->TipoExameEscolhido, d_->TagExames));
}

void TCad_CPSMed::SolicitExtsRel1Click()
{
    const auto& reimprime = Ganchos_CPSMed().ReimprimeExames;
    if (!reimprime)
        return;
    if (!dados_.CPS6->active())
        dados_.CPS6->open();
    // The hook receives just the desk, so the list is opened if needed and put on its first row
    // beforehand.
    dados_.CPS6->first();
    reimprime(*this);
}

void TCad_CPSMed::SolicitacaoSUS1Click()
{
    const auto& sus = Ganchos_CPSMed().SolicitacaoExamesSUS;
    if (sus && WS_UNIDADE::comLinhaEx(*dados_.CPS1))
        sus(*this, dados_.CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
}

void TCad_CPSMed::BotaoCodPrincipalClick()
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!WS_UNIDADE::comLinhaEx(cps1))
        return;
    // The search window is one global object, created at first use. It may hold a TeclaInicial
    // from an earlier call, which is why that is cleared before showing it.
    if (!ConsultaProc)
        CriaConsultaProc(this);
    ConsultaProc->TeclaInicial.clear();
    // Any result other than 1 leaves the attendance untouched.
    if (ConsultaProc->ShowModalParts() != 1)
        return;
    const QString codigo = ConsultaProc->CodigoAMB();
    const QString grupo = db::scalar(*dados_.conexoes().Fatura,
                                     QStringLiteral("SELECT GRUPOSUS FROM SERVICOS WHERE CODIGOSERV = :S"),
                                     {{QStringLiteral("S"), ConsultaProc->CodigoServ()}}, dados_.conexoes().TransFatura)
                              .toString()
                              .trimmed();
    // Only a row in browse needs edit(); one already being edited or inserted keeps its pending
    // changes.
    if (cps1.state() == db::State::Browse)
        cps1.edit();
    // The group goes in front of the code: "03" and "40101010" give "0340101010", and a null group
    // leaves the code alone. Nothing is posted here, so the value stays pending in CPS1's edit.
    cps1.field(QStringLiteral("SOLICITADO1")).setValue(grupo + codigo);
}

void TCad_CPSMed::BotaoOrientacaoClick()
{
    db::DataSet& cps6 = *dados_.CPS6;
    if (!WS_UNIDADE::comLinhaEx(cps6))
        return;
    // The notes are those of the request the list stands on; a request with a blank code opens
    // nothing.
    const QString codigo = cps6.field(QStringLiteral("CODIGOAMB")).asString().trimmed();
    if (!codigo.isEmpty())
        OrientacaoProcedimento(codigo);
}

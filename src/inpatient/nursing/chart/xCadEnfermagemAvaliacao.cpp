// The nursing assessment ("Enfermagem" > "Avaliação/Evolução"): the nine collapsible
// sections bound to the columns of AVALIACAOENF, the list of the attendance's
// assessments with their stamps and author rule, moving an assessment's moment, the
// bowel-elimination groups, "Limpar", and the print with its required scales.
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xMostraAuditoria.h"
#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "data/xDados.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "inpatient/nursing/xCamposAvaliacao.h"
#include "inpatient/nursing/xRegrasAvaliacao.h"
#include "inpatient/nursing/xRegrasEvolucao.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

QWidget* controle(const CampoAvaliacao& c, db::DataSource* fonte, QWidget* pai)
{
    const QString coluna = QString::fromLatin1(c.coluna);
    const QString legenda = QString::fromUtf8(c.legenda);
    switch (c.tipo) {
    case CampoAvaliacao::Caixa:
        return new ui::DBCheckBox(legenda, fonte, coluna, pai);
    case CampoAvaliacao::Escolha: {
        auto* g = new ui::DBRadioGroup(legenda, pai);
        QStringList legendas, valores;
        for (const QString& opcao : QString::fromUtf8(c.opcoes).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            legendas << opcao.section(QLatin1Char('='), 0, 0);
            valores << opcao.section(QLatin1Char('='), 1);
        }
        g->setItems(legendas, valores);
        g->setColumns(std::min(int(legendas.size()), 4));
        g->bind(fonte, coluna);
        return g;
    }
    case CampoAvaliacao::Rico:
        return new ui::DBRichEdit(fonte, coluna, pai);
    case CampoAvaliacao::Momento: {
        auto* e = new ui::DBEdit(fonte, coluna, pai);
        e->setDataReadOnly(true);
        return e;
    }
    case CampoAvaliacao::Texto:
        break;
    }
    return new ui::DBEdit(fonte, coluna, pai);
}

// A choice of more than three options lays them four to a row: beside two other fields it
// would widen the chart past a laptop's screen, so it takes a row of its own.
bool ocupaALinha(const CampoAvaliacao& c)
{
    return c.tipo == CampoAvaliacao::Escolha &&
           QString::fromUtf8(c.opcoes).split(QLatin1Char(';'), Qt::SkipEmptyParts).size() > 3;
}

}  // namespace WS_UNIDADE
}  // namespace

std::function<void(TCad_Enfermagem& carta, int indice, const QString& titulo, bool direto)>& ImpressaoAvaliacaoEnf()
{
    static std::function<void(TCad_Enfermagem&, int, const QString&, bool)> impressao;
    return impressao;
}

void TCad_Enfermagem::CriaAvaliacao()
{
    namespace d = WS_UNIDADE;
    auto* layout = static_cast<QVBoxLayout*>(d_->Avaliacoes->layout());
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Confirmação"), d_->Avaliacoes));
    const std::pair<const char*, const char*> navegacao[] = {{"BtnPrimeiraAvaliacao", "Primeiro Registro"},
                                                             {"BtnAnteriorAvaliacao", "Registro Anterior"},
                                                             {"BtnProximaAvaliacao", "Proximo Registro"},
                                                             {"BtnUltimaAvaliacao", "Ultimo Registro"}};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QToolButton(d_->Avaliacoes);
        b->setObjectName(QString::fromLatin1(navegacao[i].first));
        b->setToolTip(QString::fromLatin1(navegacao[i].second));
        b->setText(QStringList{"|<", "<", ">", ">|"}.at(i));
        topo->addWidget(b);
        d_->NavegacaoAvaliacao.append(b);
        ui::connect(b, &QToolButton::clicked, this, [this, i] {
            db::DataSet& a = *AvaliacaoEnf;
            if (!a.active())
                return;
            i == 0 ? a.first() : i == 1 ? a.prior() : i == 2 ? a.next() : a.last();
        });
    }
    d_->BotaoImprimirAvaliacao = new QPushButton(QStringLiteral("Imprimir"), d_->Avaliacoes);
    d_->BotaoImprimirAvaliacao->setObjectName(QStringLiteral("BotaoImprimirAvaliacao"));
    d_->BotaoImprimirAvaliacao->setToolTip(QStringLiteral("Impressão da Evolução"));
    topo->addWidget(d_->BotaoImprimirAvaliacao);
    d_->ImprimeAvaliacaoDireto = new QCheckBox(d_->Avaliacoes);
    d_->ImprimeAvaliacaoDireto->setObjectName(QStringLiteral("ImprimeAvaliacaoDireto"));
    topo->addWidget(d_->ImprimeAvaliacaoDireto);
    d_->BotaoAuditoriaAvaliacao = new QPushButton(QStringLiteral("Auditoria - F12"), d_->Avaliacoes);
    d_->BotaoAuditoriaAvaliacao->setObjectName(QStringLiteral("BotaoAuditoriaAvaliacao"));
    topo->addWidget(d_->BotaoAuditoriaAvaliacao);
    topo->addStretch(1);
    layout->insertLayout(0, topo);
    ui::connect(d_->BotaoImprimirAvaliacao, &QPushButton::clicked, this, [this] { ImprimirAvaliacaoClick(); });
    ui::connect(d_->BotaoAuditoriaAvaliacao, &QPushButton::clicked, this, [this] {
        db::DataSet& a = *AvaliacaoEnf;
        if (!a.active() || a.isEmpty())
            return;
        auto t = [&a](const char* c) { return a.field(QString::fromLatin1(c)).asString(); };
        MostraAuditoria(t("USER1"), t("USER2"), t("DATAUSER1"), t("DATAUSER2"), t("IP"), t("VERSAO"), t("IP1"),
                        t("VERSAO1"));
    });

    // The sections, each a header that collapses or expands it.
    auto* rolagem = new QScrollArea(d_->Avaliacoes);
    rolagem->setWidgetResizable(true);
    auto* corpo = new QWidget(rolagem);
    auto* secoes = new QVBoxLayout(corpo);
    for (int s = 1; s <= 9; ++s) {
        auto* quadro = new QFrame(corpo);
        quadro->setObjectName(QStringLiteral("SecaoAvaliacao%1").arg(s));
        auto* v = new QVBoxLayout(quadro);
        v->setContentsMargins(0, 0, 0, 0);
        auto* cabecalho = new QPushButton(QStringLiteral("-  ") + QString::fromUtf8(TituloSecaoAvaliacao(s)), quadro);
        cabecalho->setObjectName(QStringLiteral("CabecalhoAvaliacao%1").arg(s));
        cabecalho->setFlat(true);
        cabecalho->setStyleSheet(QStringLiteral("text-align: left; font-weight: bold;"));
        v->addWidget(cabecalho);
        auto* conteudo = new QWidget(quadro);
        auto* grade = new QGridLayout(conteudo);
        int n = 0;
        for (const CampoAvaliacao& c : CamposAvaliacao()) {
            if (c.secao != s)
                continue;
            QWidget* w = d::controle(c, xAvaliacao, conteudo);
            w->setObjectName(QStringLiteral("w_") + QString::fromLatin1(c.coluna));
            if (c.tipo == CampoAvaliacao::Texto || c.tipo == CampoAvaliacao::Momento) {
                auto* par = new QWidget(conteudo);
                auto* h = new QHBoxLayout(par);
                h->setContentsMargins(0, 0, 0, 0);
                h->addWidget(new QLabel(QString::fromUtf8(c.legenda), par));
                h->addWidget(w, 1);
                grade->addWidget(par, n / 3, n % 3);
            } else if (c.tipo == CampoAvaliacao::Rico || d::ocupaALinha(c)) {
                n = (n + 2) / 3 * 3;
                grade->addWidget(w, n / 3, 0, 1, 3);
                n += 2;
            } else {
                grade->addWidget(w, n / 3, n % 3);
            }
            ++n;
            d_->ControlesAvaliacao.insert(QString::fromLatin1(c.coluna), w);
        }
        v->addWidget(conteudo);
        secoes->addWidget(quadro);
        d_->SecoesAvaliacao.append(conteudo);
        ui::connect(cabecalho, &QPushButton::clicked, this, [conteudo, cabecalho] {
            conteudo->setVisible(conteudo->isHidden());
            cabecalho->setText((conteudo->isHidden() ? QStringLiteral("+  ") : QStringLiteral("-  ")) +
                               cabecalho->text().mid(3));
        });
        if (s == 9)
            d_->Panel87 = quadro;
    }
    secoes->addStretch(1);
    rolagem->setWidget(corpo);
    layout->addWidget(rolagem, 3);

    // "Limpar" on the choices that may be left unanswered again.
    for (const char* coluna : {"MIDRIASE", "HIDRATADO", "CORADO", "RHAPRESENTE", "DIETAZERO"}) {
        QWidget* w = d_->ControlesAvaliacao.value(QString::fromLatin1(coluna));
        if (!w)
            continue;
        w->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto* limpar = new QAction(QStringLiteral("Limpar"), w);
        limpar->setObjectName(QStringLiteral("Limpar_") + QString::fromLatin1(coluna));
        w->addAction(limpar);
        ui::connect(limpar, &QAction::triggered, this, [this, coluna] { LimpaEscolhaAvaliacao(QString::fromLatin1(coluna)); });
    }

    QString exibe;
    BuscaParametro(QStringLiteral("exibirevolucaoavaliacao"), exibe);
    if (exibe.trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
        d_->Panel87->hide();
    d_->DBGrid3->onDblClick = [this](ui::DBGrid&) { MudaDataHoraAvaliacao(); };
    LigaRegrasAvaliacao();
    EliminacaoIntestinalMudou();
}

void TCad_Enfermagem::LigaRegrasAvaliacao()
{
    db::DataSet& a = *AvaliacaoEnf;
    a.setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_AVALIACAOENF"));
    a.addField(QStringLiteral("DATAHORA"), db::FieldType::DateTime).onValidate = [](db::Field& f) {
        if (!f.isNull() && f.asDateTime() > QDateTime::currentDateTime())
            ui::Dialogs::refuse(ui::Warning, QStringLiteral("Não pode evolucir para data/hora futura"));
    };
    a.addField(QStringLiteral("ELIMINACAOINTES"), db::FieldType::String).onChange = [this](db::Field&) {
        EliminacaoIntestinalMudou();
    };
    // The stamps of a new assessment leave it untouched: a new row nothing was typed
    // into goes away when the list moves, instead of being stored empty.
    a.onNewRecord = [this](db::DataSet& ds) {
        const QDateTime agora = QDateTime::currentDateTime();
        ds.field(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
        ds.field(QStringLiteral("DATAHORA")).setValue(agora);
        ds.field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
        ds.field(QStringLiteral("DATAUSER1")).setValue(agora);
        ds.field(QStringLiteral("IP")).setValue(IPMaquina.left(16));
        ds.field(QStringLiteral("VERSAO")).setValue(VersaoSistema.left(20));
    };
    auto autor = [this](db::DataSet& ds, OperacaoEvolucao operacao) {
        const QVariant usuario = ds.field(QStringLiteral("USER1")).value();
        if (usuario.toString() == QString::number(dados_.UsuarioLogado()))
            return;
        QString nome = db::scalar(*ds.database(), QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :C"),
                                  {{"C", usuario}}, ds.transaction())
                           .toString();
        if (nome.isEmpty())
            nome = usuario.toString();
        const QString logado = dados_.Vendedor && dados_.Vendedor->active()
                                   ? dados_.Vendedor->field(QStringLiteral("A_NOME")).asString()
                                   : QString();
        ui::Dialogs::refuse(ui::Information, AvisoAutorEvolucao(logado, nome, operacao));
    };
    a.beforeEdit = [autor](db::DataSet& ds) { autor(ds, OperacaoEvolucao::Editar); };
    a.beforeDelete = [autor](db::DataSet& ds) { autor(ds, OperacaoEvolucao::Excluir); };
    // A row being written is stored when the list moves on.
    a.beforeScroll = [](db::DataSet& ds) {
        if (ds.state() == db::State::Insert || ds.state() == db::State::Edit)
            ds.post();
    };
    auto grava = [](db::DataSet& ds) { ds.transaction()->commitWork(); };
    a.afterPost = grava;
    a.afterDelete = grava;
    a.afterScroll = [this](db::DataSet&) { EliminacaoIntestinalMudou(); };
    connect(AvaliacaoEnf, &db::DataSet::stateChanged, this, [this] { AtualizaBotoesAvaliacao(); });
    // The bar's "Confirmar" (Ctrl+G) stores the assessment being written, as moving its
    // list does: from any of its sections, without going back to the list. A new row
    // nothing was typed into is not stored.
    AcoesBarraEnfermagem acoes;
    acoes.Confirmar = [this] {
        db::DataSet& avaliacao = *AvaliacaoEnf;
        const db::State estado = avaliacao.state();
        if (estado == db::State::Edit || (estado == db::State::Insert && avaliacao.modified()))
            avaliacao.post();
    };
    DefineAcoesAba(d_->Avaliacoes, acoes);
}

void TCad_Enfermagem::AtualizaBotoesAvaliacao()
{
    const db::State estado = AvaliacaoEnf->state();
    const bool navegando = estado != db::State::Insert && estado != db::State::Edit;
    for (QPushButton* b : {d_->b_RASS, d_->b_GLASGOW, d_->b_FUGULIN, d_->b_BARTHEL, d_->b_NEWS, d_->b_RAMSAY, d_->b_morse, d_->b_Nix, d_->b_Maddox, d_->b_Braden,
                           d_->BotaoImprimirAvaliacao})
        if (b)
            b->setEnabled(navegando && (b != d_->BotaoImprimirAvaliacao || bool(ImpressaoAvaliacaoEnf())));
    for (QToolButton* b : d_->NavegacaoAvaliacao)
        b->setEnabled(navegando);
}

void TCad_Enfermagem::EliminacaoIntestinalMudou()
{
    db::DataSet& a = *AvaliacaoEnf;
    const QString escolha =
        a.active() && !a.isEmpty() ? a.field(QStringLiteral("ELIMINACAOINTES")).asString().trimmed() : QString();
    const bool presente = escolha == QLatin1String("1");
    const bool ausente = escolha == QLatin1String("2");
    for (const char* coluna : {"ELIMINACAOINTESTINAL", "PASTOSA", "MELENA", "ENTERORRAGIA"})
        if (QWidget* w = d_->ControlesAvaliacao.value(QString::fromLatin1(coluna)))
            w->setVisible(presente);
    if (QWidget* w = d_->ControlesAvaliacao.value(QStringLiteral("ELIMINACAOINTESEDIT")))
        w->parentWidget()->setVisible(ausente);
}

void TCad_Enfermagem::LimpaEscolhaAvaliacao(const QString& coluna)
{
    db::DataSet& a = *AvaliacaoEnf;
    if (!a.active() || (a.isEmpty() && a.state() != db::State::Insert))
        return;
    if (a.state() == db::State::Browse)
        a.edit();
    a.field(coluna).clear();
}

void TCad_Enfermagem::MudaDataHoraAvaliacao()
{
    db::DataSet& a = *AvaliacaoEnf;
    if (!a.active() || a.isEmpty() || a.state() != db::State::Browse)
        return;
    // Only the author moves an assessment.
    if (a.field(QStringLiteral("USER1")).asString() != QString::number(dados_.UsuarioLogado()))
        return;
    const QVariant indice = a.field(QStringLiteral("INDICE")).value();
    const std::optional<QString> resposta = ui::Dialogs::inputQuery(
        QStringLiteral("Informe"), QStringLiteral("Data/Hora"),
        QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    if (!resposta)
        return;
    const QDateTime momento = QDateTime::fromString(resposta->trimmed(), QStringLiteral("dd.MM.yyyy hh:mm"));
    if (!momento.isValid()) {
        ui::Dialogs::warning(QStringLiteral("Data/Hora inválida: ") + *resposta);
        return;
    }
    if (momento > QDateTime::currentDateTime()) {
        ui::Dialogs::warning(QStringLiteral("Não pode evolucir para data/hora futura"));
        return;
    }
    a.close();
    db::exec(*a.database(), QStringLiteral("UPDATE AVALIACAOENF SET DATAHORA = :D WHERE INDICE = :I"),
             {{"D", momento}, {"I", indice}}, a.transaction());
    a.transaction()->commitWork();
    AbreAvaliacoes();
    a.locate(QStringLiteral("INDICE"), indice);
}

void TCad_Enfermagem::ImprimirAvaliacaoClick()
{
    db::DataSet& a = *AvaliacaoEnf;
    if (!a.active() || a.isEmpty() || !ImpressaoAvaliacaoEnf())
        return;
    const QDate dia = a.field(QStringLiteral("DATAHORA")).asDate();
    if (const std::optional<QString> bloqueio =
            BloqueioImpressaoAvaliacao(*a.database(), a.transaction(), CodigoCPS(), dia)) {
        ui::Dialogs::information(*bloqueio);
        return;
    }
    const int indice = a.field(QStringLiteral("INDICE")).asInteger();
    ImpressaoAvaliacaoEnf()(*this, indice, TituloImpressaoAvaliacao(*a.database(), a.transaction(), CodigoCPS(), indice),
                            d_->ImprimeAvaliacaoDireto->isChecked());
}

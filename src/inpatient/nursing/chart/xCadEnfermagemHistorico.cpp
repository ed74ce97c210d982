// The nursing tab's "Histórico": the nursing history built from its questionnaire on the
// chart's own page ("Dados": the questions, the record navigation over the sheets listed
// newest first, the state label, collapsing the sections; "Listagem": the sheets' grid).
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "consultation/questionnaires/xFichaProntuario.h"
#include "consultation/questionnaires/xHistoricoEnfermagem.h"
#include "core/xMostraAuditoria.h"
#include "data/xControlesFicha.h"
#include "data/xDados.h"
#include "inpatient/nursing/chart/xCadEnfermagem.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

// What the questionnaire builder works on: the chart's page and its sheet dataset.
class HistoricoEnfermagemCarta : public QObject, public HospedeHistoricoEnfermagem {
public:
    explicit HistoricoEnfermagemCarta(TCad_Enfermagem& carta) : QObject(&carta), carta_(carta) {}

    QWidget* Formulario() override { return &carta_; }
    QScrollArea* ScrollDados() override { return carta_.ScrollDados; }
    db::DataSet& TabelaBanco() override { return *carta_.TabelaBanco; }
    db::DataSource& hDataSource() override { return *carta_.hDataSource; }
    db::DataSet& Respostas() override { return *carta_.RespostasHistorico; }
    QWidget* DBText1() override { return carta_.EstadoHistorico; }
    QList<QAbstractButton*> BotoesNavegacao() override
    {
        return {carta_.BitBtn7, carta_.BitBtn8, carta_.BitBtn10, carta_.BitBtn11};
    }
    void AtivaPaginaEnfermagem() override { carta_.PageControlHistorico->setCurrentWidget(carta_.TabDadosHistorico); }
    void LigaEntrada(QWidget*) override {}
    bool AbreTabelaFicha(int codigocps) override { return carta_.AbreTabelaFicha(QString::number(codigocps)); }
    int AtendimentoAtual() override { return carta_.CodigoCPS(); }

private:
    TCad_Enfermagem& carta_;
};

namespace {
namespace WS_UNIDADE {

QToolButton* navegaHistorico(QHBoxLayout* linha, QWidget* pai, const char* nome, const char* dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(QString::fromLatin1(dica));
    b->setText(QString::fromLatin1(dica));
    linha->addWidget(b);
    return b;
}

QString campoHistorico(db::DataSet& ds, const char* nome, bool data = false)
{
    db::Field* f = ds.findField(QString::fromLatin1(nome));
    if (!f || f->isNull())
        return {};
    return data ? f->asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : f->asString();
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_Enfermagem::CriaHistorico()
{
    namespace d = WS_UNIDADE;
    db::Database* banco = dados_.conexoes().Fatura;
    db::Transaction* transacao = dados_.conexoes().TransFatura;
    TabelaBanco = new db::DataSet(banco, transacao, this);
    TabelaBanco->setObjectName(QStringLiteral("TabelaBanco"));
    LigaRegrasTabelaBanco(*TabelaBanco);
    hDataSource = new db::DataSource(TabelaBanco, this);
    hDataSource->setObjectName(QStringLiteral("hDataSource"));
    hDataSource->autoEdit = false;
    RespostasHistorico = new db::DataSet(banco, transacao, this);
    RespostasHistorico->setObjectName(QStringLiteral("Respostas"));
    RespostasHistorico->sql().setLines({"SELECT ID_PRONT_RESP, ID_PRONT_PERG, PRONT_RESPOSTA FROM PRONTUARIO_RESPOSTA",
                                        "WHERE ID_PRONT_PERG = :ID_PRONT_PERG ORDER BY ID_PRONT_RESP"});
    HospedeHistorico = new HistoricoEnfermagemCarta(*this);

    PageControlHistorico = new QTabWidget(Fichas);
    PageControlHistorico->setObjectName(QStringLiteral("PageControlHistorico"));
    Fichas->layout()->addWidget(PageControlHistorico);
    TabDadosHistorico = new QWidget;
    TabDadosHistorico->setObjectName(QStringLiteral("TabDadosHistorico"));
    TabListagemHistorico = new QWidget;
    TabListagemHistorico->setObjectName(QStringLiteral("TabListagemHistorico"));
    PageControlHistorico->addTab(TabDadosHistorico, QStringLiteral("Dados"));
    PageControlHistorico->addTab(TabListagemHistorico, QStringLiteral("Listagem"));

    auto* dados = new QVBoxLayout(TabDadosHistorico);
    ScrollDados = new QScrollArea(TabDadosHistorico);
    ScrollDados->setObjectName(QStringLiteral("ScrollDados"));
    ScrollDados->setWidgetResizable(true);
    dados->addWidget(ScrollDados, 1);
    auto* barra = new QHBoxLayout;
    EstadoHistorico = new QLabel(TabDadosHistorico);
    EstadoHistorico->setObjectName(QStringLiteral("EstadoHistorico"));
    barra->addWidget(EstadoHistorico);
    BitBtn7 = d::navegaHistorico(barra, TabDadosHistorico, "BitBtn7", "Primeiro Registro");
    BitBtn8 = d::navegaHistorico(barra, TabDadosHistorico, "BitBtn8", "Registro Anterior");
    BitBtn10 = d::navegaHistorico(barra, TabDadosHistorico, "BitBtn10", "Proximo Registro");
    BitBtn11 = d::navegaHistorico(barra, TabDadosHistorico, "BitBtn11", "Ultimo Registro");
    ImprimirHistorico = new QPushButton(QStringLiteral("Imprimir"), TabDadosHistorico);
    ImprimirHistorico->setObjectName(QStringLiteral("ImprimirHistorico"));
    barra->addWidget(ImprimirHistorico);
    ColapsarGrupos = new QPushButton(QStringLiteral("Colapsar Grupos"), TabDadosHistorico);
    ColapsarGrupos->setObjectName(QStringLiteral("ColapsarGrupos"));
    ColapsarGrupos->setToolTip(QStringLiteral("Copiar"));
    barra->addWidget(ColapsarGrupos);
    barra->addStretch(1);
    dados->addLayout(barra);

    auto* listagem = new QVBoxLayout(TabListagemHistorico);
    DBGridHistorico = new ui::DBGrid(hDataSource, TabListagemHistorico);
    DBGridHistorico->setObjectName(QStringLiteral("DBGridHistorico"));
    DBGridHistorico->setGridReadOnly(true);
    DBGridHistorico->setEditingEnabled(false);
    DBGridHistorico->allowAppend = false;
    listagem->addWidget(DBGridHistorico, 1);
    AuditoriaHistorico = new QPushButton(QStringLiteral("Auditória - F12"), TabListagemHistorico);
    AuditoriaHistorico->setObjectName(QStringLiteral("AuditoriaHistorico"));
    listagem->addWidget(AuditoriaHistorico);

    // Newest first: "Primeiro" is the oldest sheet, "Proximo" the next newer.
    ui::connect(BitBtn7, &QToolButton::clicked, this, [this] { TabelaBanco->last(); });
    ui::connect(BitBtn8, &QToolButton::clicked, this, [this] { TabelaBanco->next(); });
    ui::connect(BitBtn10, &QToolButton::clicked, this, [this] { TabelaBanco->prior(); });
    ui::connect(BitBtn11, &QToolButton::clicked, this, [this] { TabelaBanco->first(); });
    ui::connect(ColapsarGrupos, &QPushButton::clicked, this, [this] { ColapsarGruposClick(); });
    ui::connect(ImprimirHistorico, &QPushButton::clicked, this, [this] { ImprimirHistoricoClick(); });
    ui::connect(AuditoriaHistorico, &QPushButton::clicked, this, [this] {
        db::DataSet& t = *TabelaBanco;
        if (!t.active() || t.isEmpty())
            return;
        using d::campoHistorico;
        MostraAuditoria(campoHistorico(t, "USER1"), campoHistorico(t, "USER2"), campoHistorico(t, "DATAUSER1", true),
                        campoHistorico(t, "DATAUSER2", true), campoHistorico(t, "IP1"), campoHistorico(t, "VERSAO1"),
                        campoHistorico(t, "IP2"), campoHistorico(t, "VERSAO2"));
    });
    ui::connect(PageControlHistorico, &QTabWidget::currentChanged, this, [this] {
        if (PageControlHistorico->currentWidget() != TabListagemHistorico || TabelaBanco->sql().text().isEmpty())
            return;
        TabelaBanco->close();
        TabelaBanco->open();
    });
    hDataSource->onStateChange = [this](db::DataSource&) { AtualizaEstadoHistorico(); };
    // The history is built each time its page is shown.
    for (QTabWidget* t : {PageControl1, TabEnfermagem2})
        ui::connect(t, &QTabWidget::currentChanged, this, [this] {
            if (!criando_ && PageControl1->currentWidget() == TabEnfermagem && TabEnfermagem2->currentWidget() == Fichas)
                MontaHistorico();
        });
    AtualizaEstadoHistorico();
}

void TCad_Enfermagem::MontaHistorico()
{
    MontaHistoricoEnfermagem(*HospedeHistorico);
    AtualizaEstadoHistorico();
}

bool TCad_Enfermagem::AbreTabelaFicha(const QString& codigocps)
{
    static const QRegularExpression inteiro(QStringLiteral("^[0-9]{1,10}$"));
    db::DataSet& t = *TabelaBanco;
    try {
        t.close();
        const QString texto = codigocps.trimmed();
        if (!inteiro.match(texto).hasMatch() || t.sql().text().isEmpty())
            throw std::invalid_argument("attendance");
        // The attendance is bound, never written into the statement.
        t.sql().setLine(2, QStringLiteral("WHERE CODIGOCPS = :CODIGOCPS"));
        t.refreshSql().setLine(2, QStringLiteral("WHERE CODIGOCPS = :CODIGOCPS"));
        t.param(QStringLiteral("CODIGOCPS")).setValue(texto.toLongLong());
        t.open();
        AtualizaEstadoHistorico();
        return true;
    } catch (const std::exception&) {
        t.close();
        ui::Dialogs::information(QStringLiteral("Não foi possivel abrir a tabela da ficha no sistema"));
        AtualizaEstadoHistorico();
        return false;
    }
}

void TCad_Enfermagem::AtualizaEstadoHistorico()
{
    const db::State estado = TabelaBanco->state();
    const bool navegando = estado == db::State::Browse;
    for (QWidget* b : std::initializer_list<QWidget*>{BitBtn7, BitBtn8, BitBtn10, BitBtn11, ImprimirHistorico, AuditoriaHistorico})
        b->setEnabled(navegando);
    if (estado == db::State::Insert)
        EstadoHistorico->setText(QStringLiteral("Incluindo..."));
    else if (estado == db::State::Edit)
        EstadoHistorico->setText(QStringLiteral("Editando..."));
    else if (navegando)
        EstadoHistorico->setText(QStringLiteral("Navegando..."));
}

void TCad_Enfermagem::ColapsarGruposClick()
{
    QWidget* conteudo = ScrollDados->widget();
    if (!conteudo)
        return;
    for (QLabel* cabecalho : conteudo->findChildren<QLabel*>())
        if (cabecalho->objectName().startsWith(QLatin1String("iPanel")))
            RecolheSecaoFicha(cabecalho);
}

void TCad_Enfermagem::ImprimirHistoricoClick()
{
    // The sections hang on the same group the page was built from.
    ImprimeFichaProntuario(*TabelaBanco, ModeloHistoricoEnfermagem(), GrupoHistoricoEnfermagem(),
                           ModeloHistoricoEnfermagem(), CheckBox1->isChecked(), ImprimirHistorico);
}

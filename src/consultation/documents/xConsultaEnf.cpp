/*
 * Builds the nursing frame and keeps its display in step with two chained datasets: the
 * consultations of one attendance and the answers of the current one. reabre() loads the list for
 * an attendance and remembers its code in cps_, which the commands use later to reload. Moving in
 * the list raises recordChanged, which refreshes the header labels and the answer rows. Commands
 * run inside ui::guarded and are followed by atualizaBotoes(), which derives the enabled buttons
 * from the dataset state and the user's rights.
 */
#include "consultation/documents/xConsultaEnf.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "printing/xCabecalhoModelos.h"
#include "consultation/documents/xRelConsultaEnf.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "data/xMapaOcupacao.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/ExceptionGuard.h"

void TComboRespostaEnf::showPopup()
{
    // aoAbrir must run before the base call, because the base shows whatever items the box holds
    // at that moment. It goes through ui::guarded since Qt does not support exceptions leaving an
    // event handler.
    if (aoAbrir)
        ui::guarded(aoAbrir);
    QComboBox::showPopup();
}

void TComboRespostaEnf::focusOutEvent(QFocusEvent* evento)
{
    QComboBox::focusOutEvent(evento);
    // Opening the box's own list also takes the focus away, with PopupFocusReason. Storing at that
    // point would save the answer before the user has chosen one.
    if (aoSair && evento->reason() != Qt::PopupFocusReason)
        ui::guarded(aoSair);
}

namespace {
namespace WS_UNIDADE {

QToolButton* botaoConsultaEnf(QHBoxLayout* barra, const QString& dica, const char* figura)
{
    auto* b = new QToolButton;
    b->setToolTip(dica);
    // The first letter of the hint serves as the face of a button without a picture: "Busca pelo
    // Mapa de Ocupação" shows "B". The property set next is what resizeEvent() reads to load the
    // picture, and an empty name keeps the letter.
    b->setText(dica.left(1));
    b->setProperty("figura", QString::fromLatin1(figura));
    barra->addWidget(b);
    return b;
}

}  // namespace WS_UNIDADE
}  // namespace

TConsultaEnf::TConsultaEnf(QWidget* parent) : QFrame(parent)
{
    namespace d = WS_UNIDADE;
    const auto& c = Dados->conexoes();
    ConsultaEnf = new db::DataSet(c.Fatura, c.TransFatura, this);
    ConsultaEnf->setObjectName(QStringLiteral("ConsultaEnf"));
    ConsultaEnf->sql().setLines({
        QStringLiteral("SELECT E.*, (SELECT P.A_NOME FROM PACIENTE P WHERE P.CODIGOPAC = E.COD_PAC) AS NOMEPAC"),
        QStringLiteral("FROM CONSULTAENF E"),
        QStringLiteral("WHERE E.COD_CPS = :CPS"),
        QStringLiteral("ORDER BY E.COD_CPS, E.INDICE"),
    });
    // The query adds NOMEPAC from PACIENTE, so the table to write and its key are named here:
    // changes go to CONSULTAENF, by INDICE.
    ConsultaEnf->setUpdateTable(QStringLiteral("CONSULTAENF"), QStringLiteral("INDICE"));
    ConsultaEnf->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CONSULTAENF"));
    XConsultaEnf = new db::DataSource(ConsultaEnf, this);
    ConsultaEnf2 = new db::DataSet(c.Fatura, c.TransFatura, this);
    ConsultaEnf2->setObjectName(QStringLiteral("ConsultaEnf2"));
    ConsultaEnf2->sql().setLines({
        QStringLiteral("SELECT * FROM CONSULTAENF2"),
        QStringLiteral("WHERE IND_CONSENF = :INDICE"),
        QStringLiteral("ORDER BY INDICE2"),
    });
    ConsultaEnf2->setUpdateTable(QStringLiteral("CONSULTAENF2"), QStringLiteral("INDICE2"));
    // The :INDICE parameter of the answers carries the name of the header's key field, which ties
    // them to the current consultation.
    ConsultaEnf2->setMasterSource(XConsultaEnf);
    XConsultaEnf2 = new db::DataSource(ConsultaEnf2, this);

    auto* corpo = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    Primeiro = d::botaoConsultaEnf(barra, QStringLiteral("Primeiro Registro"), "primeiro.bmp");
    Anterior = d::botaoConsultaEnf(barra, QStringLiteral("Registro Anterior"), "MenosUm.bmp");
    Proximo = d::botaoConsultaEnf(barra, QStringLiteral("Proximo Registro"), "MaisUm.bmp");
    Ultimo = d::botaoConsultaEnf(barra, QStringLiteral("Ultimo Registro"), "Ultimo.bmp");
    Incluir3 = d::botaoConsultaEnf(barra, QStringLiteral("Incluir"), "Incluir.bmp");
    Alterar3 = d::botaoConsultaEnf(barra, QStringLiteral("Alterar"), "Alterar.bmp");
    Excluir3 = d::botaoConsultaEnf(barra, QStringLiteral("Excluir"), "Excluir.bmp");
    Confirmar3 = d::botaoConsultaEnf(barra, QStringLiteral("Gravar"), "Gravar.bmp");
    NaoConfirmar3 = d::botaoConsultaEnf(barra, QStringLiteral("Cancelar"), "Cancelar.bmp");
    BotaoImprimir3 = d::botaoConsultaEnf(barra, QStringLiteral("Imprimir"), "Print1.bmp");
    barra->addStretch();
    BotaoProntuario = d::botaoConsultaEnf(barra, QStringLiteral("Busca Prontuário"), "");
    BotaoMapa = d::botaoConsultaEnf(barra, QStringLiteral("Busca pelo Mapa de Ocupação"), "");
    BotaoCodigo = d::botaoConsultaEnf(barra, QStringLiteral("Busca pelo Codigo da Consulta"), "");
    corpo->addLayout(barra);

    auto* cabecalho = new QGridLayout;
    // Puts the caption in one grid column and the value label in the next, and returns the value
    // label. Callers therefore step by two: 0, 2, 4 and 6 fill columns 0 to 7.
    const auto rotulo = [&](const QString& texto, int coluna) {
        cabecalho->addWidget(new QLabel(texto), 0, coluna);
        auto* l = new QLabel;
        cabecalho->addWidget(l, 0, coluna + 1);
        return l;
    };
    CodConsulta = rotulo(QStringLiteral("Cód. Consulta"), 0);
    CodPaciente = rotulo(QStringLiteral("Cód. Paciente"), 2);
    NomePaciente = rotulo(QStringLiteral("Paciente"), 4);
    DataConsulta = rotulo(QStringLiteral("Data:"), 6);
    corpo->addLayout(cabecalho);

    auto* rolagem = new QScrollArea;
    rolagem->setWidgetResizable(true);
    auto* grade = new QWidget;
    linhas_ = new QVBoxLayout(grade);
    // This stretch has to stay the last item of the layout: montaLinhas() inserts its rows just
    // before it, which keeps them packed at the top.
    linhas_->addStretch();
    rolagem->setWidget(grade);
    // Seven rows of 38 in view.
    rolagem->setMinimumHeight(7 * 38 + 4);
    corpo->addWidget(rolagem, 1);

    GrupoObservacoes = new QGroupBox(QStringLiteral("Observações:"));
    auto* obs = new QVBoxLayout(GrupoObservacoes);
    Obs = new ui::DBMemo(XConsultaEnf, QStringLiteral("OBS"));
    obs->addWidget(Obs);
    GrupoObservacoes->hide();
    corpo->addWidget(GrupoObservacoes);

    // The button refresh stands outside the guarded call, so a command that returns early still
    // gets it.
    const auto liga = [this](QToolButton* b, void (TConsultaEnf::*passo)()) {
        connect(b, &QToolButton::clicked, this, [this, passo] {
            ui::guarded([this, passo] { (this->*passo)(); });
            atualizaBotoes();
        });
    };
    // The four navigation buttons only move the cursor; labels and rows follow through
    // recordChanged below.
    connect(Primeiro, &QToolButton::clicked, this, [this] { ui::guarded([this] { ConsultaEnf->first(); }); });
    connect(Anterior, &QToolButton::clicked, this, [this] { ui::guarded([this] { ConsultaEnf->prior(); }); });
    connect(Proximo, &QToolButton::clicked, this, [this] { ui::guarded([this] { ConsultaEnf->next(); }); });
    connect(Ultimo, &QToolButton::clicked, this, [this] { ui::guarded([this] { ConsultaEnf->last(); }); });
    liga(Incluir3, &TConsultaEnf::incluir3);
    liga(Alterar3, &TConsultaEnf::alterar3);
    liga(Excluir3, &TConsultaEnf::excluir3);
    liga(Confirmar3, &TConsultaEnf::confirmar3);
    liga(NaoConfirmar3, &TConsultaEnf::naoconfirmar3);
    liga(BotaoImprimir3, &TConsultaEnf::Imprimir3);
    liga(BotaoProntuario, &TConsultaEnf::BuscaProntuario);
    liga(BotaoMapa, &TConsultaEnf::BuscaMapa);
    liga(BotaoCodigo, &TConsultaEnf::BuscaCodigo);
    connect(XConsultaEnf, &db::DataSource::stateChanged, this, [this] { atualizaBotoes(); });
    connect(XConsultaEnf, &db::DataSource::recordChanged, this, [this] {
        mostraCabecalho();
        montaLinhas();
    });
    // The header's recordChanged and this signal can both ask for the rows. The second request
    // costs one query, because montaLinhas() keeps the rows when the answer keys are the same.
    connect(XConsultaEnf2, &db::DataSource::layoutChanged, this, [this] { montaLinhas(); });
    // Stamps who changed the header and when, as soon as it enters edit. The stamp belongs to the
    // pending record, so it is posted with the other values or dropped by a cancel. New headers
    // get USER1 and DATA1 in criaConsulta() instead.
    ConsultaEnf->afterEdit = [](db::DataSet& ds) {
        ds.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
    };
    atualizaBotoes();
}

TConsultaEnf::~TConsultaEnf() = default;

void TConsultaEnf::resizeEvent(QResizeEvent* evento)
{
    QFrame::resizeEvent(evento);
    // Pictures are loaded again at each resize, from the name kept in the button. Tool buttons
    // without a name are passed over.
    for (QToolButton* b : findChildren<QToolButton*>()) {
        const QString figura = b->property("figura").toString();
        if (!figura.isEmpty())
            FiguraDoBotao(b, figura);
    }
}

void TConsultaEnf::reabre(int cps)
{
    cps_ = cps;
    // Each disableControls() needs its enableControls(), also when the open fails; hence the catch
    // that restores the controls and passes the error on.
    ConsultaEnf->disableControls();
    try {
        ConsultaEnf->close();
        ConsultaEnf->param(QStringLiteral("CPS")).setValue(cps);
        ConsultaEnf->open();
    } catch (...) {
        ConsultaEnf->enableControls();
        throw;
    }
    ConsultaEnf->enableControls();
    // Opened once, at the first load; after that the answers follow the header through the master
    // source.
    if (!ConsultaEnf2->active())
        ConsultaEnf2->open();
    // Explicit refresh, so the display does not depend on signals raised while the controls were
    // disabled.
    mostraCabecalho();
    montaLinhas();
    atualizaBotoes();
}

void TConsultaEnf::AbreLista(int cps)
{
    reabre(cps);
}

void TConsultaEnf::mostraCabecalho()
{
    db::DataSet& e = *ConsultaEnf;
    const bool tem = e.active() && !e.isEmpty();
    // Yields an empty text when there is no record, so the labels of the previous attendance are
    // cleared.
    const auto texto = [&](const char* c) { return tem ? e.field(QString::fromLatin1(c)).asString() : QString(); };
    CodConsulta->setText(texto("INDICE"));
    CodPaciente->setText(texto("COD_PAC"));
    NomePaciente->setText(texto("NOMEPAC"));
    DataConsulta->setText(tem && !e.field(QStringLiteral("DATA")).isNull()
                              ? e.field(QStringLiteral("DATA")).asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"))
                              : QString());
}

void TConsultaEnf::atualizaBotoes()
{
    // In Browse, navigation is on and the three change commands depend on the rights; in Edit or
    // Insert only Gravar and Cancelar are on; with the dataset closed all nine are off.
    // incluir3(), alterar3() and excluir3() test their button's enabled state, so the rights set
    // here also decide whether they act.
    const db::State s = ConsultaEnf->state();
    const bool navegando = s == db::State::Browse;
    const bool editando = s == db::State::Edit || s == db::State::Insert;
    const modelosdoc::Direitos d = modelosdoc::DireitosDoProgramaAtual();
    for (QToolButton* b : {Primeiro, Anterior, Proximo, Ultimo})
        b->setEnabled(navegando);
    Incluir3->setEnabled(navegando && d.incluir);
    Alterar3->setEnabled(navegando && d.alterar);
    Excluir3->setEnabled(navegando && d.excluir);
    Confirmar3->setEnabled(editando);
    NaoConfirmar3->setEnabled(editando);
    // MostraMapaOcupacao() gives a callable that may be empty; the button is off while no bed
    // board is set.
    BotaoMapa->setEnabled(bool(MostraMapaOcupacao()));
}

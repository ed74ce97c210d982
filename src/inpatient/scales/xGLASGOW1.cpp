/*
 * Scores the Glasgow scale of one attendance in a modal dialog. The caller sets CodigoCPS and then
 * calls Mostra, which reads the rows through Abre before showing the form. Incluir and Alterar put
 * the dataset into an editing state, ConfirmarClick adds up the answers, posts and commits, and
 * NaoConfirmarClick drops the edit. State changes come back through the data source to
 * EstadoMudou, which sets the buttons.
 */
#include "inpatient/scales/xGLASGOW1.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "inpatient/scales/xEscala.h"
#include "inpatient/scales/xGLASGOW.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

TGLASGOW1::TGLASGOW1(QWidget* parent, db::Database* banco, db::Transaction* transacao) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("GLASGOW1"));
    ConexaoDaEscala(banco, transacao);
    ProtocolosMedicos = new db::DataSet(banco, transacao, this);
    ProtocolosMedicos->setObjectName(QStringLiteral("ProtocolosMedicos"));
    ProtocolosMedicos->sql().setLines({QStringLiteral("SELECT * FROM PROTOCOLOSMEDICOS1"),
                                       QStringLiteral("WHERE TIPO = 3 AND CODIGOCPS = :CODIGOCPS")});
    ProtocolosMedicos->setUpdateTable(QStringLiteral("PROTOCOLOSMEDICOS1"), QStringLiteral("PROTOCOLOSMEDICOS_ID"));
    ProtocolosMedicos->setGeneratorField(QStringLiteral("PROTOCOLOSMEDICOS_ID"),
                                         QStringLiteral("GEN_PROTOCOLOSMEDICOS_ID"));
    // Runs at each insert, so it uses the CodigoCPS set for the current showing. TIPO and
    // CODIGOCPS must match the query's WHERE clause, or the row would vanish when ConfirmarClick
    // reopens the dataset.
    ProtocolosMedicos->afterInsert = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("TIPO")).setValue(3);
        ds.field(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
        ds.field(QStringLiteral("DATA")).setValue(QDateTime::currentDateTime());
        // The inclusion stamp is skipped when the main data module does not exist.
        if (Dados)
            Dados->CarimbaInclusao(ds, TDados::Geracao::Antiga);
    };
    ProtocolosMedicos->afterEdit = [](db::DataSet& ds) {
        if (Dados)
            Dados->CarimbaAlteracao(ds, TDados::Geracao::Antiga);
    };
    XProtocolosMedicos = new db::DataSource(ProtocolosMedicos, this);
    XProtocolosMedicos->onStateChange = [this](db::DataSource&) { EstadoMudou(); };

    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Escala de GLASGOW"), this);
    titulo->setAlignment(Qt::AlignCenter);
    layout->addWidget(titulo);
    // The groups are kept in item order: IncluirClick focuses the first and ConfirmarClick adds
    // them all.
    for (const ItemEscala& item : ItensGlasgow(true)) {
        ui::DBRadioGroup* grupo = CriaItemEscala(item, *ProtocolosMedicos, *XProtocolosMedicos, this);
        layout->addWidget(grupo);
        Itens << grupo;
    }
    auto* resultado = new QHBoxLayout;
    resultado->addWidget(new QLabel(QStringLiteral("Resultado: "), this));
    Resultado = new ui::DBText(XProtocolosMedicos, QStringLiteral("RESULTADO"), this);
    resultado->addWidget(Resultado, 1);
    layout->addLayout(resultado);

    auto* botoes = new QHBoxLayout;
    Incluir = new QPushButton(QStringLiteral("Incluir"), this);
    Alterar = new QPushButton(QStringLiteral("Alterar"), this);
    Excluir = new QPushButton(QStringLiteral("Excluir"), this);
    Confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    NaoConfirmar = new QPushButton(QStringLiteral("Cancelar"), this);
    for (QPushButton* b : {Incluir, Alterar, Excluir, Confirmar, NaoConfirmar}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in the form
        // could press one of them.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    CarregaBotoesEdicao(Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);
    ui::connect(Incluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    ui::connect(Alterar, &QPushButton::clicked, this, [this] { AlterarClick(); });
    ui::connect(Confirmar, &QPushButton::clicked, this, [this] { ConfirmarClick(); });
    ui::connect(NaoConfirmar, &QPushButton::clicked, this, [this] { NaoConfirmarClick(); });
    // The dataset is not open yet, so this starts with all five buttons disabled.
    EstadoMudou();
}

// The data source outlives this body as a child of the dialog, so its handler is cleared before it
// can call into a half-destroyed form.
TGLASGOW1::~TGLASGOW1()
{
    XProtocolosMedicos->onStateChange = nullptr;
}

// Expects CodigoCPS to be set already. The dataset is closed first because the dialog may be shown
// again for another attendance.
void TGLASGOW1::Abre()
{
    ProtocolosMedicos->close();
    ProtocolosMedicos->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS);
    ProtocolosMedicos->open();
    EstadoMudou();
}

int TGLASGOW1::Mostra()
{
    Abre();
    return ui::Modal::exec(*this);
}

void TGLASGOW1::IncluirClick()
{
    ProtocolosMedicos->append();
    Itens.first()->setFocus();
}

// With no row there is nothing to edit, so the call is ignored.
void TGLASGOW1::AlterarClick()
{
    if (!ProtocolosMedicos->isEmpty())
        ProtocolosMedicos->edit();
}

// Stores the sum with the answers. The result has to be set before the post, while the record can
// still be changed.
void TGLASGOW1::ConfirmarClick()
{
    const db::State s = ProtocolosMedicos->state();
    if (s != db::State::Insert && s != db::State::Edit)
        return;
    int soma = 0;
    // An unanswered item adds 0 and does not block saving: eye 4, verbal blank and motor 6 store
    // 10.
    for (ui::DBRadioGroup* item : Itens)
        soma += TEscala::ValorItem(ProtocolosMedicos->field(item->dataField())).value_or(0);
    ProtocolosMedicos->field(QStringLiteral("RESULTADO")).setValue(soma);
    ProtocolosMedicos->post();
    // Read before the reopen, which loses the current position; locate then uses the key to return
    // to the row just saved.
    const QVariant chave = ProtocolosMedicos->field(QStringLiteral("PROTOCOLOSMEDICOS_ID")).value();
    ProtocolosMedicos->transaction()->commitWork();
    ProtocolosMedicos->reopen();
    ProtocolosMedicos->locate(QStringLiteral("PROTOCOLOSMEDICOS_ID"), chave);
}

void TGLASGOW1::NaoConfirmarClick()
{
    ProtocolosMedicos->cancel();
}

// Browse enables new actions and Insert or Edit enables only confirming or cancelling. Alterar
// also needs a row to work on.
void TGLASGOW1::EstadoMudou()
{
    const db::State s = ProtocolosMedicos->state();
    const bool navegando = s == db::State::Browse;
    const bool editando = s == db::State::Insert || s == db::State::Edit;
    Incluir->setEnabled(navegando);
    Alterar->setEnabled(navegando && !ProtocolosMedicos->isEmpty());
    Excluir->setEnabled(navegando);
    Confirmar->setEnabled(editando);
    NaoConfirmar->setEnabled(editando);
}

/*
 * Edits the templates of one professional in a grid whose buttons follow the dataset's state. Each
 * showing reopens the query for the professional of the Vendedor record, afterInsert fills a new
 * row, and every post or delete commits and reopens the list. w_Prescricao has to be set before a
 * row is appended, because it is copied into NOTA at that moment.
 */
#include "inpatient/surgery/bulletin/xNotaModelo.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"

TNotaModelo::TNotaModelo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NotaModelo"));
    setWindowTitle(QStringLiteral("Nota Medica Modelo"));
    // The dataset works in the TransFatura transaction of Dados, so the commit in DepoisDeGravar
    // takes with it whatever else is pending there.
    ModeloPrescricao = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
    ModeloPrescricao->setObjectName(QStringLiteral("ModeloPrescricao"));
    ModeloPrescricao->sql().setLines({QStringLiteral("select  * from NOTAMODELO"),
                                      QStringLiteral("WHERE A_MEDICOS = :A_MEDICOS"), QStringLiteral("ORDER BY TITULO"),
                                      QStringLiteral("ASC")});
    ModeloPrescricao->setUpdateTable(QStringLiteral("NOTAMODELO"), QStringLiteral("INDICE"));
    ModeloPrescricao->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_NOTAMODELO"));
    db::DataSet& m = *ModeloPrescricao;
    m.addField(QStringLiteral("INDICE"), db::FieldType::Integer);
    m.addField(QStringLiteral("TITULO"), db::FieldType::String, 40).required = true;
    m.field(QStringLiteral("TITULO")).displayLabel = QString::fromUtf8("Titulo do Boletim Médico");
    m.addField(QStringLiteral("NOTA"), db::FieldType::Integer).required = true;
    m.addField(QStringLiteral("A_MEDICOS"), db::FieldType::Integer).required = true;
    m.field(QStringLiteral("A_MEDICOS")).displayLabel = QStringLiteral("Profissional");
    // A MEDICO of 0 leaves A_MEDICOS unset for the user to fill in. The query filters on that
    // column, so a row saved for another professional is not in the list after the next reopen.
    m.afterInsert = [this](db::DataSet& ds) {
        const int medico = Dados->Vendedor->field(QStringLiteral("MEDICO")).asInteger();
        if (medico != 0)
            ds.field(QStringLiteral("A_MEDICOS")).setValue(medico);
        ds.field(QStringLiteral("NOTA")).setValue(w_Prescricao);
        ds.field(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATA1")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        // The address and the version are cut to 16 and 20 characters before they reach their
        // columns.
        ds.field(QStringLiteral("IP")).setValue(IPLocal.left(16));
        ds.field(QStringLiteral("VERSAO")).setValue(VersaoPrograma.left(20));
    };
    // A change writes its own set of columns, so the user, date, address and version of the
    // insertion stay readable.
    m.afterEdit = [](db::DataSet& ds) {
        ds.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATA2")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        ds.field(QStringLiteral("IP1")).setValue(IPLocal.left(16));
        ds.field(QStringLiteral("VERSAO1")).setValue(VersaoPrograma.left(20));
    };
    m.afterPost = [this](db::DataSet&) { DepoisDeGravar(); };
    m.afterDelete = [this](db::DataSet&) { DepoisDeGravar(); };
    DataSource = new db::DataSource(ModeloPrescricao, this);

    auto* v = new QVBoxLayout(this);
    DBGrid1 = new ui::DBGrid(DataSource, this);
    // Odd record numbers in light blue, even ones as the grid draws them.
    DBGrid1->setCellStyle([](int row, int, ui::CellStyle& style) {
        // Rows count from 0: row 0 is record 1 and gets the blue, row 1 is record 2 and does not.
        if ((row + 1) % 2 != 0) {
            style.background = QColor(0xBF, 0xE4, 0xF2);
            style.foreground = Qt::black;
        }
    });
    v->addWidget(DBGrid1, 1);
    auto* h = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Click aqui para criar Novo Modelo"), this);
    Confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    NaoConfirmar = new QPushButton(QStringLiteral("NaoConfirmar"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Fechar"), this);
    h->addWidget(BitBtn1);
    h->addWidget(new QLabel(QString::fromUtf8("Confirmação"), this));
    for (QPushButton* b : {Confirmar, NaoConfirmar, BitBtn2})
        h->addWidget(b);
    v->addLayout(h);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(Confirmar, &QPushButton::clicked, this, [this] { ConfirmarClick(); });
    connect(NaoConfirmar, &QPushButton::clicked, this, [this] { NaoConfirmarClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    FiguraDoBotao(Confirmar, QStringLiteral("gravar.bmp"));
    FiguraDoBotao(NaoConfirmar, QStringLiteral("cancelar.bmp"));
    connect(DataSource, &db::DataSource::stateChanged, this, [this] { DataSourceStateChange(); });
    // Sets the buttons once by hand, so they are right before the first state change arrives.
    DataSourceStateChange();
}

void TNotaModelo::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    FormActivate();
}

// The professional is read at each showing, so a reused dialog follows the current Vendedor
// record. The parameter is set between close and open because the query takes its value when it is
// opened.
void TNotaModelo::FormActivate()
{
    ModeloPrescricao->close();
    ModeloPrescricao->param(QStringLiteral("A_MEDICOS")).setValue(Dados->Vendedor->field(QStringLiteral("MEDICO")).asInteger());
    ModeloPrescricao->open();
}

void TNotaModelo::BitBtn1Click()
{
    if (!ModeloPrescricao->active())
        FormActivate();
    ModeloPrescricao->append();
    DBGrid1->setFocus();
}

void TNotaModelo::ConfirmarClick()
{
    ModeloPrescricao->post();
}

void TNotaModelo::NaoConfirmarClick()
{
    ModeloPrescricao->cancel();
}

// Runs after both a post and a delete. The key is read before the reopen, which loses the current
// row, and locate then goes back to it. A null key skips the locate and leaves the cursor where
// the reopen put it.
void TNotaModelo::DepoisDeGravar()
{
    Dados->conexoes().TransFatura->commitWork();
    const QVariant chave = ModeloPrescricao->field(QStringLiteral("INDICE")).value();
    ModeloPrescricao->reopen();
    if (!chave.isNull())
        ModeloPrescricao->locate(QStringLiteral("INDICE"), chave);
}

void TNotaModelo::DataSourceStateChange()
{
    // A closed dataset counts as not editing, so the new template button stays enabled and
    // BitBtn1Click opens the query itself.
    const bool editando = ModeloPrescricao->state() == db::State::Insert || ModeloPrescricao->state() == db::State::Edit;
    BitBtn1->setEnabled(!editando);
    Confirmar->setEnabled(editando);
    NaoConfirmar->setEnabled(editando);
}

/*
 * Edits the instalment and the start and end of one treatment period through a query and an UPDATE
 * of its own. Showing the dialog runs FormActivate, which reads the rows for the attendance and
 * treatment that Dados->Inter2 stands on; the edit boxes then work on that dataset through
 * xParcela. GravarClick posts a changed row: beforePost stamps user, time, address and program
 * version, and afterPost commits and reads the rows again. The dialog closes only when the post
 * has not thrown.
 */
#include "billing/internacao/xIntervaloParcela.h"

#include <QDateTime>
#include <QFormLayout>
#include <QPushButton>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBEdit.h"

TIntervaloParcela::TIntervaloParcela(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IntervaloParcela"));
    setWindowTitle(QStringLiteral("Alterar Intervalo de Parcela"));
    Parcela = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
    Parcela->sql().setLines({QStringLiteral("SELECT INTER2NO, PARCELA, A_DATA, A_HORA, A_DATAFIM, A_HORAFIM, USER2, DATA2, "
                                            "IP1, VERSAO1"),
                             QStringLiteral("FROM INTER2"),
                             QStringLiteral("WHERE CODIGOINT = :CODIGOCPS AND TRATAMENTO = :TRATAMENTO"),
                             QStringLiteral("ORDER BY INTER2NO")});
    // Only these columns are written, of the row that was read; nothing is inserted or deleted.
    Parcela->modifySql().setLines({QStringLiteral("UPDATE INTER2 SET A_DATA = :A_DATA, A_HORA = :A_HORA, "
                                                  "A_DATAFIM = :A_DATAFIM, A_HORAFIM = :A_HORAFIM, PARCELA = :PARCELA,"),
                                   QStringLiteral("USER2 = :USER2, DATA2 = :DATA2, IP1 = :IP1, VERSAO1 = :VERSAO1"),
                                   QStringLiteral("WHERE INTER2NO = :OLD_INTER2NO")});
    // Hidden, but needed: the UPDATE finds its row by this key and afterPost uses it to return to
    // the row.
    Parcela->addField(QStringLiteral("INTER2NO"), db::FieldType::Integer).visible = false;
    db::Field& parcela = Parcela->addField(QStringLiteral("PARCELA"), db::FieldType::SmallInt);
    parcela.displayLabel = QStringLiteral("Parcela");
    // Assigned without an object, which is why PARCELAValidate is a static member.
    parcela.onValidate = &TIntervaloParcela::PARCELAValidate;
    // Date and time of day are separate columns, so each gets its own format and mask. Only the
    // start pair is required; a period that has not ended keeps its end fields empty.
    const auto data = [this](const char* nome, const char* rotulo, bool obrigatorio) {
        db::Field& f = Parcela->addField(QString::fromLatin1(nome), db::FieldType::DateTime);
        f.displayLabel = QString::fromUtf8(rotulo);
        f.displayFormat = QStringLiteral("dd/mm/yy");
        f.editMask = QStringLiteral("!99/99/99;1;_");
        f.required = obrigatorio;
    };
    const auto hora = [this](const char* nome, const char* rotulo, bool obrigatorio) {
        db::Field& f = Parcela->addField(QString::fromLatin1(nome), db::FieldType::DateTime);
        f.displayLabel = QString::fromUtf8(rotulo);
        f.displayFormat = QStringLiteral("hh:nn");
        f.editMask = QStringLiteral("!99:99;1;_");
        f.required = obrigatorio;
    };
    data("A_DATA", "Data", true);
    hora("A_HORA", "Hora", true);
    data("A_DATAFIM", "Data Term.", false);
    hora("A_HORAFIM", "Hora Term.", false);
    // The four stamp columns have no edit box. They must still be fields here, because beforePost
    // fills them and the UPDATE writes them.
    Parcela->addField(QStringLiteral("USER2"), db::FieldType::Integer).visible = false;
    Parcela->addField(QStringLiteral("DATA2"), db::FieldType::DateTime).visible = false;
    Parcela->addField(QStringLiteral("IP1"), db::FieldType::String, 16).visible = false;
    Parcela->addField(QStringLiteral("VERSAO1"), db::FieldType::String, 20).visible = false;
    // The texts are cut to the sizes declared for their fields, 16 and 20 characters. The time
    // comes from this computer's clock, not from the database.
    Parcela->beforePost = [](db::DataSet& ds) {
        ds.field(QStringLiteral("USER2")).setAsInteger(Dados->UsuarioLogado());
        ds.field(QStringLiteral("DATA2")).setAsDateTime(QDateTime::currentDateTime());
        ds.field(QStringLiteral("IP1")).setAsString(IPLocal.left(16));
        ds.field(QStringLiteral("VERSAO1")).setAsString(VersaoPrograma.left(20));
    };
    // The key is taken before the close, while the row can still be read. The commit comes before
    // the reopening, and locate is needed because an attendance and treatment may give more than
    // one row and the reopened set starts at the lowest INTER2NO.
    Parcela->afterPost = [](db::DataSet& ds) {
        const QVariant chave = ds.field(QStringLiteral("INTER2NO")).value();
        Dados->conexoes().TransFatura->commitWork();
        ds.close();
        ds.open();
        ds.locate(QStringLiteral("INTER2NO"), chave);
    };
    xParcela = new db::DataSource(Parcela, this);

    auto* f = new QFormLayout(this);
    // The one name serves as object name and as the field bound, so it must match a field added
    // above. xParcela has to exist before the first call.
    const auto campo = [this, f](const char* nome, const char* rotulo) {
        auto* e = new ui::DBEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->bind(xParcela, QString::fromLatin1(nome));
        f->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    DBEditParcela = campo("PARCELA", "PC");
    DBEditParcela->setToolTip(QStringLiteral("Nº da Parcela em Cobrança"));
    DBEditData = campo("A_DATA", "Inicial");
    DBEditHora = campo("A_HORA", "Hora");
    DBEditDataFim = campo("A_DATAFIM", "Final");
    DBEditHoraFim = campo("A_HORAFIM", "Hora Term.");
    Gravar = new QPushButton(QStringLiteral("Gravar"), this);
    Gravar->setObjectName(QStringLiteral("Gravar"));
    f->addRow(Gravar);
    connect(Gravar, &QPushButton::clicked, this, &TIntervaloParcela::GravarClick);
}

TIntervaloParcela::~TIntervaloParcela() = default;

// An empty instalment passes. 1 and 500 are accepted, while 0 and 501 throw, with the value and
// the field's label in the message.
void TIntervaloParcela::PARCELAValidate(db::Field& campo)
{
    if (campo.isNull())
        return;
    const int v = campo.asInteger();
    if (v < 1 || v > 500)
        throw db::DataError(QStringLiteral("'%1' não é um valor válido para o campo '%2'. A faixa permitida é de 1 a 500")
                                .arg(v)
                                .arg(campo.label()));
}

void TIntervaloParcela::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Read on showing and not in the constructor, so a dialog shown again takes the period that is
    // current then.
    FormActivate();
}

void TIntervaloParcela::FormActivate()
{
    // Closed first so that the open below runs the query with the new parameters. The attendance
    // is called CODIGOCPS in the parameter and CODIGOINT in the table.
    Parcela->close();
    Parcela->param(QStringLiteral("CODIGOCPS")).setValue(Dados->Inter2->field(QStringLiteral("CODIGOINT")).value());
    Parcela->param(QStringLiteral("TRATAMENTO")).setValue(Dados->Inter2->field(QStringLiteral("TRATAMENTO")).value());
    Parcela->open();
}

void TIntervaloParcela::GravarClick()
{
    // An untouched row is not in Edit, so it gets no new stamp and no commit. An exception from
    // post skips accept and the dialog stays open.
    if (Parcela->state() == db::State::Edit)
        Parcela->post();
    accept();
}

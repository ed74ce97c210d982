// Page "TUSS (Diárias e Taxas)": the correspondence of old codes to TUSS codes loaded from
// an .xls workbook into TEMP, and the conversion of a fee table's codes by it, with the
// rows without correspondence on page "Log TUSS".
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

#include "billing/catalogue/xComponentes.h"
#include "billing/catalogue/procedures/xServicos.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/xlsx/XlsReader.h"

namespace {

using servicos::nomeado;

db::Database& banco() { return *Dados->conexoes().Fatura; }
db::Transaction* transacao() { return Dados->conexoes().TransFatura; }

}  // namespace

// Builds the page as three numbered steps in the order the user must take them. Button5Click fills
// TEMP for step 1, and BitBtn10Click reads the options of step 2 and the table chosen in step 3.
void TCad_Servicos::criaTUSS()
{
    auto* l = new QVBoxLayout(TabSheet2);
    auto* passo1 = new QGroupBox(QStringLiteral("1° Importar De-Para"), TabSheet2);
    Button5 = nomeado(new QPushButton(QStringLiteral("Importar TUSS"), passo1), "Button5");
    Button5->setToolTip(QStringLiteral("Excel contendo Código TUSS, Descrição TUSS, Código Antigo, nesta ordem"));
    (new QVBoxLayout(passo1))->addWidget(Button5);
    l->addWidget(passo1);

    auto* passo2 = new QGroupBox(QStringLiteral("2° Definir Opções"), TabSheet2);
    auto* l2 = new QVBoxLayout(passo2);
    CheckBox1 = nomeado(new QCheckBox(QStringLiteral("Descrição"), passo2), "CheckBox1");
    CheckBox2 = nomeado(new QCheckBox(QStringLiteral("Desativar procedimento sem vinculo"), passo2), "CheckBox2");
    CheckBox7 = nomeado(new QCheckBox(QStringLiteral("Definir procedimento sem vínculo com 00"), passo2), "CheckBox7");
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox7}) {
        c->setChecked(true);
        l2->addWidget(c);
    }
    // A click on either box sets the other to the opposite state, so after a click exactly one
    // treatment of unmatched rows is on. The clicked signal comes from the user's action and not
    // from setChecked, so the two handlers do not set each other off.
    connect(CheckBox2, &QCheckBox::clicked, this, [this](bool m) { CheckBox7->setChecked(!m); });
    connect(CheckBox7, &QCheckBox::clicked, this, [this](bool m) { CheckBox2->setChecked(!m); });
    l->addWidget(passo2);

    auto* passo3 = new QGroupBox(QStringLiteral("3° Definir Tabela p/ Conversão e Processar"), TabSheet2);
    auto* l3 = new QGridLayout(passo3);
    l3->addWidget(new QLabel(QStringLiteral("Tabela p/ Conversão"), passo3), 0, 0);
    DBLookupComboBox4 = nomeado(new ui::DBLookupComboBox(passo3), "DBLookupComboBox4");
    DBLookupComboBox4->setList(xTabDestino, QStringLiteral("NUMERO"), QStringLiteral("DESCRICAO"));
    l3->addWidget(DBLookupComboBox4, 1, 0);
    BitBtn10 = nomeado(new QPushButton(QStringLiteral("Converter Tabela para TUSS"), passo3), "BitBtn10");
    l3->addWidget(BitBtn10, 1, 1);
    l->addWidget(passo3);
    l->addStretch(1);

    Memo1 = nomeado(new QPlainTextEdit(TabSheet10), "Memo1");
    (new QVBoxLayout(TabSheet10))->addWidget(Memo1);
}

void TCad_Servicos::Button5Click()
{
    // An unset OpenDialog and a cancelled choice both give an empty name, and the method leaves
    // before TEMP is touched.
    const QString arquivo = OpenDialog ? OpenDialog() : QString();
    if (arquivo.isEmpty())
        return;
    // The workbook is opened and tested before the delete below. Nothing returns after refuse, so
    // keeping the former import when the file is unreadable depends on refuse leaving this method.
    xlsx::XlsReader xls(arquivo);
    if (!xls.error().isEmpty())
        ui::Dialogs::refuse(ui::Error, xls.error());
    // Each import replaces the one before it. The delete is committed before the first insert, so
    // a later error does not bring the old rows back.
    db::exec(banco(), QStringLiteral("delete from TEMP"), {}, transacao());
    commitWork();
    // The rows read before an error stay in TEMP.
    auto fim = qScopeGuard([this] { commitWork(); });
    db::Statement insere(banco(), transacao());
    // The column names do not show their roles: CBHPM04 takes the TUSS code (column 0),
    // PROCEDIMENTO the description (column 1) and CBHPM03 the old code (column 2). BitBtn10Click
    // searches by CBHPM03, so the two methods must keep the same mapping.
    insere.setSql(QStringLiteral("insert into TEMP (CBHPM04, PROCEDIMENTO, CBHPM03)\n"
                                 "values (:CBHPM04, :PROCEDIMENTO, :CBHPM03)"));
    // Row 0 is read as data, so a heading line in the workbook would be stored as a
    // correspondence.
    for (int r = 0; r < xls.rowCount(); ++r) {
        const QString novo = xls.text(r, 0);
        // The first row with a blank TUSS code ends the import, and filled rows below it are not
        // read. Trimming serves this test only; the code is stored as read.
        if (novo.trimmed().isEmpty())
            break;
        insere.param(QStringLiteral("CBHPM04")).setValue(novo);
        insere.param(QStringLiteral("PROCEDIMENTO")).setValue(xls.text(r, 1).left(100));
        insere.param(QStringLiteral("CBHPM03")).setValue(xls.text(r, 2));
        insere.execute();
    }
    // The guard is dropped so that the normal path commits once. An exception from the explicit
    // commit can reach the caller, while one leaving the guard's destructor would terminate the
    // program.
    fim.dismiss();
    commitWork();
    ui::Dialogs::message(ui::Information, QStringLiteral("Importação concluida com sucesso!"), {ui::Button::Ok},
                         ui::Button::None, QStringLiteral("Fim do Processo"));
}

void TCad_Servicos::BitBtn10Click()
{
    const QVariant numero = DBLookupComboBox4->keyValue();
    // The order of the tests matters: locate runs only with a key and an open dataset. It also
    // moves TabDestino to the chosen table, which is where the question below gets its DESCRICAO.
    if (numero.isNull() || !TabDestino->active() || !TabDestino->locate(QStringLiteral("NUMERO"), numero)) {
        ui::Dialogs::error(QStringLiteral("É necessário selecionar a tabela que será convertida em TUSS!"));
        return;
    }
    xTabDestinoDataChange();
    if (!ui::Dialogs::ask(QStringLiteral("Tem certeza que deseja converter a tabela ") +
                          TabDestino->field(QStringLiteral("DESCRICAO")).asString() + QStringLiteral("\r") +
                          QStringLiteral("para TUSS?")))
        return;
    // With TEMP empty no code would be found, and every row of the table would be treated as
    // unmatched and changed according to the options.
    if (db::scalar(banco(), QStringLiteral("select count(*) from TEMP"), {}, transacao()).toInt() == 0) {
        ui::Dialogs::information(QStringLiteral("Favor importar a tabea de-para!"));
        return;
    }
    const int tabela = numero.toInt();
    auto registra = [this](const QString& linha) {
        // The heading is written only into an empty memo. The memo is not cleared here, so a
        // second run adds its lines under the same heading.
        if (Memo1->toPlainText().isEmpty()) {
            Memo1->appendPlainText(QStringLiteral("Códigos sem referência da Tabela Origem para a tabela TUSS"));
            Memo1->appendPlainText(QString());
        }
        Memo1->appendPlainText(linha);
    };
    // Covers exits by exception: a row left in edit is cancelled and Servicos is reopened. It does
    // not undo rows already posted.
    auto volta = qScopeGuard([this] {
        if (Servicos->state() != db::State::Browse)
            Servicos->cancel();
        reabreServicos();
    });
    abreServicosOnde(tabela, QString(), {});
    db::Statement de(banco(), transacao());
    // The match is on the exact text of the old code. If that code stands in TEMP more than once,
    // one row is taken, and without an "order by" which one is not fixed.
    de.setSql(QStringLiteral("select first 1 CBHPM04, PROCEDIMENTO from TEMP where CBHPM03 = :CODIGO"));
    auto f = [this](const char* nome) -> db::Field& { return Servicos->field(QString::fromLatin1(nome)); };
    for (Servicos->first(); !Servicos->eof(); Servicos->next()) {
        const QString codigo = f("A_CODAMB").asString();
        const QString nome = f("A_NOME").asString();
        de.param(QStringLiteral("CODIGO")).setValue(codigo);
        de.execute();
        const bool achou = de.next();
        const QString novo = achou ? de.value(0).toString() : QString();
        const QString descricao = achou ? de.value(1).toString() : QString();
        // The values are copied out first, because the same statement runs again for the next row.
        de.close();
        if (achou) {
            // A converted code must not repeat another row of the table in the same SUS group.
            const QVariant existe = db::scalar(
                banco(),
                QStringLiteral("select first 1 1 from SERVICOS where TABELA = :TABELA and GRUPOSUS = :GRUPO\n"
                               "and A_CODAMB = :CODIGO and CODIGOSERV <> :CODIGOSERV"),
                {{QStringLiteral("TABELA"), tabela},
                 {QStringLiteral("GRUPO"), f("GRUPOSUS").asString()},
                 {QStringLiteral("CODIGO"), novo},
                 {QStringLiteral("CODIGOSERV"), f("CODIGOSERV").asInteger()}},
                transacao());
            // The row's own CODIGOSERV is excluded, so a row that already has its TUSS code
            // passes. If 10 maps to 20 while another row of the group still has 20, the first
            // stays 10 and is logged. The options for unmatched rows do not apply to it.
            if (!existe.isNull()) {
                registra(codigo + QLatin1Char(' ') + nome + QStringLiteral(" -> ") + novo +
                         QStringLiteral(" já existe na tabela"));
                continue;
            }
            Servicos->edit();
            f("A_CODAMB").setValue(novo);
            // Button5Click has already cut the description to 100 characters, so the new name may
            // be shorter than the workbook's text.
            if (CheckBox1->isChecked())
                f("A_NOME").setValue(TiraAcentos(descricao.toUpper()).left(200));
            Servicos->post();
            continue;
        }
        registra(codigo + QLatin1Char(' ') + nome);
        if (CheckBox2->isChecked()) {
            Servicos->edit();
            f("ATIVO").setValue(QStringLiteral("N"));
            Servicos->post();
        }
        // Tested apart from CheckBox2 and with its own edit and post, so either option works alone
        // and both can apply to one row.
        if (CheckBox7->isChecked()) {
            Servicos->edit();
            f("TABPADRAOTISS").setValue(QStringLiteral("00"));
            Servicos->post();
        }
    }
    volta.dismiss();
    reabreServicos();
    if (!Memo1->toPlainText().isEmpty())
        PageControl4->setCurrentWidget(TabSheet10);
    ui::Dialogs::warning(QStringLiteral("Conversão executada com sucesso"));
    // Emptying TEMP makes the next conversion need a new import, since the count test above stops
    // it otherwise.
    db::exec(banco(), QStringLiteral("delete from TEMP"), {}, transacao());
    commitWork();
}

/*
 * Builds a filter dialog of from/to ranges and option boxes, and fills its plan and ward combos
 * from the shared lists in Dados. The constructor lays out the range groups through one helper,
 * then runs preenche once per list, so Dados with its Convenio and Alas data sets must exist
 * before the dialog is made. The chosen values stay in the public widgets, and keyPressEvent turns
 * Enter into a step from control to control.
 */
#include "inpatient/beds/xFiltroInterDep.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSet.h"

namespace {
namespace WS_UNIDADE {

// The rows of a shared list, first and last chosen in the two boxes.
void preenche(db::DataSet& lista, const char* chave, QComboBox* de, QComboBox* ate)
{
    // A list that is already open is used as it stands and not queried again; a closed one is
    // opened here and left open.
    if (!lista.active())
        lista.open();
    // Both boxes get the same rows, with the name as text and the value of the key column as item
    // data, so a key can be read through currentData(). Each pass walks the shared cursor from
    // first to eof.
    for (QComboBox* c : {de, ate}) {
        c->clear();
        for (lista.first(); !lista.eof(); lista.next())
            c->addItem(lista.field(QStringLiteral("A_NOME")).asString(), lista.field(QString::fromLatin1(chave)).value());
    }
    // The walk leaves the shared list at its end; this puts it on the first row, not back on the
    // row it had before.
    lista.first();
    // An empty list gives -1 in both boxes, meaning no selection. With 5 rows the indexes are 0
    // and 4, so the range starts out covering the whole list.
    de->setCurrentIndex(de->count() > 0 ? 0 : -1);
    ate->setCurrentIndex(ate->count() - 1);
}

}  // namespace WS_UNIDADE
}  // namespace

TFiltroInterDep::TFiltroInterDep(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FiltroInterDep"));
    setWindowTitle(QStringLiteral("Seleção de Internamentos"));
    auto* raiz = new QVBoxLayout(this);
    const auto faixa = [this, raiz](const QString& titulo, QWidget* de, QWidget* ate) {
        auto* g = new QGroupBox(titulo, this);
        auto* l = new QFormLayout(g);
        l->addRow(QStringLiteral("De..."), de);
        l->addRow(QStringLiteral("Ate..."), ate);
        raiz->addWidget(g);
    };
    w_Convenio1 = new QComboBox(this);
    w_Convenio2 = new QComboBox(this);
    faixa(QStringLiteral(" Convênio "), w_Convenio1, w_Convenio2);
    w_Ala1 = new QComboBox(this);
    w_Ala2 = new QComboBox(this);
    faixa(QStringLiteral(" Ala "), w_Ala1, w_Ala2);
    w_Permanencia1 = new QLineEdit(QStringLiteral("0"), this);
    w_Permanencia2 = new QLineEdit(QStringLiteral("999"), this);
    faixa(QStringLiteral(" Permanência "), w_Permanencia1, w_Permanencia2);

    auto* tipo = new QGroupBox(QStringLiteral(" Tipo de Atendimento "), this);
    auto* lt = new QVBoxLayout(tipo);
    w_Diagnostico = new QCheckBox(QStringLiteral("Diagnóstico"), tipo);
    w_ImprimirLinhas = new QCheckBox(QStringLiteral("Imprimir Linhas"), tipo);
    w_TransfLeitos = new QCheckBox(QStringLiteral("Transf de Leitos"), tipo);
    w_Quantitativo = new QCheckBox(QStringLiteral("Quantitativo"), tipo);
    w_Diagnostico->setChecked(true);
    w_ImprimirLinhas->setChecked(true);
    for (QCheckBox* c : {w_Diagnostico, w_ImprimirLinhas, w_TransfLeitos, w_Quantitativo})
        lt->addWidget(c);
    raiz->addWidget(tipo);

    GrupoData = new QGroupBox(QStringLiteral(" Data do Atendimento "), this);
    auto* ld = new QFormLayout(GrupoData);
    w_DataAtend1 = new QDateEdit(QDate::currentDate().addDays(-1000), GrupoData);
    w_DataAtend2 = new QDateEdit(QDate::currentDate().addDays(1000), GrupoData);
    w_UsarData = new QCheckBox(QStringLiteral("Usar Data p/ Filtro"), GrupoData);
    ld->addRow(QStringLiteral("De..."), w_DataAtend1);
    ld->addRow(QStringLiteral("Ate..."), w_DataAtend2);
    ld->addRow(w_UsarData);
    GrupoData->setVisible(false);
    raiz->addWidget(GrupoData);

    auto* botoes = new QHBoxLayout;
    BotaoTela = new QPushButton(QStringLiteral("&Tela"), this);
    BotaoImpressora = new QPushButton(QStringLiteral("&Impressora"), this);
    BotaoFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addWidget(BotaoTela);
    botoes->addWidget(BotaoImpressora);
    botoes->addStretch();
    botoes->addWidget(BotaoFechar);
    raiz->addLayout(botoes);
    connect(BotaoFechar, &QPushButton::clicked, this, &QDialog::reject);

    WS_UNIDADE::preenche(*Dados->Convenio, "CONVENIO", w_Convenio1, w_Convenio2);
    WS_UNIDADE::preenche(*Dados->Alas, "A_ALA", w_Ala1, w_Ala2);
}

void TFiltroInterDep::keyPressEvent(QKeyEvent* e)
{
    // Enter moves to the next control.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Returning here keeps Enter from QDialog, which would otherwise press the default button.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

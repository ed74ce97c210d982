/*
 * Builds and runs the dialog that picks a requesting company from the SOLICITANTE table. Typing in
 * the search box reopens the query from the typed name onwards, so the list is a starting point in
 * name order and not a filter on matching names. Ok or a double click copies the current row into
 * Nome and CNPJ and accepts; Cancela leaves both strings alone. One instance is kept as long as
 * the data module lives, which is how the last pick outlasts the dialog.
 */
#include "billing/autorizacao/xSolicita.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataGridModel.h"
#include "platform/ui/Modal.h"

TEmpresaSolicitante::TEmpresaSolicitante(TDados& dados, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EmpresaSolicitante"));
    setWindowTitle(QStringLiteral("Escolha da Empresa "));
    // Owned by the dialog, like the data source below, so both go when it is deleted.
    EstabSaude = new db::DataSet(dados.conexoes().Fatura, dados.conexoes().TransFatura, this);
    EstabSaude->sql().setLines({QStringLiteral("select * from solicitante"), QStringLiteral("WHERE NOME >= :NOME"),
                                QStringLiteral("ORDER BY NOME"), QStringLiteral("ASC")});
    // Applied on each opening, because every search closes and reopens the list.
    EstabSaude->afterOpen = [](db::DataSet& ds) {
        ds.field(QStringLiteral("CNPJ")).editMask = QStringLiteral("99.999.999/9999-99;0;_");
    };
    xEstabSaude = new db::DataSource(EstabSaude, this);

    auto* raiz = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("Selecione a Empresa para o qual deve ser Solicitado..."));
    auto* conteudo = new QVBoxLayout(grupo);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Procurar por:")));
    w_Busca = new QLineEdit;
    busca->addWidget(w_Busca, 1);
    conteudo->addLayout(busca);
    DBGrid1 = new ui::DBGrid(xEstabSaude);
    DBGrid1->addColumn(QStringLiteral("CNPJ"));
    DBGrid1->addColumn(QStringLiteral("NOME"));
    DBGrid1->addColumn(QStringLiteral("CNES"));
    DBGrid1->setGridReadOnly(true);
    DBGrid1->setRowSelect(true);
    // Odd records on the list's band colour, so a long list reads line by line.
    DBGrid1->setCellStyle([](int linha, int, ui::CellStyle& estilo) {
        // Rows count from 0 and records from 1: row 0 is record 1 and gets the colour, row 1 is
        // record 2 and keeps the default.
        if ((linha + 1) % 2 == 1)
            estilo.background = QColor(191, 228, 242);
    });
    DBGrid1->onDblClick = [this](ui::DBGrid&) { BitBtn1Click(); };
    conteudo->addWidget(DBGrid1, 1);
    raiz->addWidget(grupo, 1);
    BitBtn1 = new QPushButton(QStringLiteral("&Ok"));
    BitBtn2 = new QPushButton(QStringLiteral("&Cancela"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    raiz->addLayout(botoes);
    connect(w_Busca, &QLineEdit::textChanged, this, [this] { w_BuscaChange(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
}

TEmpresaSolicitante& TEmpresaSolicitante::Instancia(TDados& dados)
{
    // The QPointer turns null when the dialog is destroyed, so a later call makes a new one
    // instead of returning a dead object.
    static QPointer<TEmpresaSolicitante> mantido;
    if (!mantido) {
        mantido = new TEmpresaSolicitante(dados);
        // The dialog's dataset uses the data module's connections, so the dialog is deleted when
        // the module is destroyed.
        QObject::connect(&dados, &QObject::destroyed, [] { delete mantido.data(); });
    }
    return *mantido;
}

int TEmpresaSolicitante::Mostra()
{
    FormActivate();
    return ui::Modal::exec(*this);
}

void TEmpresaSolicitante::abreDesde(const QString& nome)
{
    // The parameter takes effect when the query runs, hence the close before it and the open
    // after.
    EstabSaude->close();
    EstabSaude->param(QStringLiteral("NOME")).setValue(nome);
    EstabSaude->open();
}

void TEmpresaSolicitante::FormActivate() { abreDesde(QStringLiteral("A")); }

// The typed text is compared in capitals: "sa" opens the list at the first name not below "SA".
void TEmpresaSolicitante::w_BuscaChange() { abreDesde(w_Busca->text().toUpper()); }

void TEmpresaSolicitante::BitBtn1Click()
{
    if (EstabSaude->active() && !EstabSaude->isEmpty()) {
        // Copied as plain strings, so the pick stays valid when the list is reopened or moves to
        // another row.
        Nome = EstabSaude->field(QStringLiteral("NOME")).asString();
        CNPJ = EstabSaude->field(QStringLiteral("CNPJ")).asString();
    }
    accept();
}

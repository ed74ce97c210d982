/*
 * Lists the diluents of one kit and copies the chosen one, as text, into the prescription's
 * current medication line. MostraDoKit() closes the query and sets the kit, showing the dialog
 * opens it again, and a double click runs Escolhe(), which writes the line and accepts. The line
 * is left unsaved, so posting it stays with the prescription window.
 */
#include "inpatient/prescription/xListaDiluentes.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/xDataSetFatura.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"

// A null quantity counts as 0. With the description "SORO", quantities null, 0 and 1 give "SORO",
// while 3 gives "3 SORO".
QString TListaDiluentes::TextoDiluente(const QVariant& quantidade, const QString& descricao)
{
    const int q = quantidade.isNull() ? 0 : quantidade.toInt();
    return q < 2 ? descricao : QString::number(q) + QLatin1Char(' ') + descricao;
}

TListaDiluentes::TListaDiluentes(TCad_NotaMed& prescricao)
    : QDialog(&prescricao, Qt::FramelessWindowHint | Qt::Dialog), prescricao_(prescricao)
{
    setObjectName(QStringLiteral("ListaDiluentes"));
    setWindowTitle(QStringLiteral("Lista de Diluentes"));
    // A description that is null or '0' counts as missing, and the product's name from MATMED is
    // shown instead. The inner join drops diluents whose product code has no MATMED row.
    Diluentes = DataSetFatura(prescricao.dados(), this, "Diluentes",
                              {"SELECT P.INDICE, P.CODIGO, P.QUANTIDADE,",
                               "  CASE WHEN P.DESCRICAO IS NULL OR P.DESCRICAO = '0' THEN M.A_NOME ELSE P.DESCRICAO END "
                               "AS DESCRICAO",
                               "FROM PACOTE_DILUENTE P INNER JOIN MATMED M ON (M.CODIGOMM = P.CODIGO)",
                               "WHERE P.PACOTE = :PACOTE",
                               "ORDER BY P.INDICE"});
    Diluentes->param(QStringLiteral("PACOTE")).setValue(0);
    xDiluentes = new db::DataSource(Diluentes, this);
    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Lista de Diluentes"), this);
    titulo->setAlignment(Qt::AlignCenter);
    l->addWidget(titulo);
    DBGrid1 = new ui::DBGrid(xDiluentes, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditingEnabled(false);
    DBGrid1->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Codigo"), 60);
    DBGrid1->addColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quant."), 50);
    DBGrid1->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300);
    DBGrid1->onDblClick = [this](ui::DBGrid&) { ui::guarded([this] { Escolhe(); }); };
    l->addWidget(DBGrid1, 1);
    auto* dica = new QPushButton(QStringLiteral("Após seleção do diluente,  click duplo para selecionar"), this);
    dica->setFlat(true);
    l->addWidget(dica);
    Fechar = new QPushButton(QStringLiteral("Fechar"), this);
    Fechar->setObjectName(QStringLiteral("Fechar"));
    l->addWidget(Fechar);
    connect(Fechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(dica, &QPushButton::clicked, this, &QDialog::reject);
}

void TListaDiluentes::MostraDoKit(int pacote)
{
    // Closing is what makes the new kit take effect: showEvent() opens the query only when it is
    // inactive, so a query left open would keep the previous kit's rows.
    Diluentes->close();
    Diluentes->param(QStringLiteral("PACOTE")).setValue(pacote);
}

void TListaDiluentes::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::guarded([this] {
        if (!Diluentes->active())
            Diluentes->open();
    });
}

void TListaDiluentes::Escolhe()
{
    if (!Diluentes->active() || Diluentes->isEmpty())
        return;
    db::DataSet& linha = *prescricao_.NotaMed2;
    // Only a line at rest is put into edit; one already being inserted or edited keeps its state
    // and the values typed so far.
    if (linha.state() == db::State::Browse)
        linha.edit();
    // The text is cut to 150 characters, quantity prefix included.
    linha.field(QStringLiteral("DILUENTE"))
        .setValue(TextoDiluente(Diluentes->field(QStringLiteral("QUANTIDADE")).value(),
                                Diluentes->field(QStringLiteral("DESCRICAO")).asString())
                      .left(150));
    accept();
}

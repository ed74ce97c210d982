/*
 * Lists the procedures linked to one CID and hands back the code the user picks. The caller sets
 * novocidproc before showing the dialog; each showing clears the last choice and runs the query
 * again for that CID and the current plan's fee table. Confirming copies the selected row's code
 * into Procedimento, which the caller reads after the dialog closes.
 */
#include "billing/sus/xCIDPROC.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "billing/sus/xEscolheProcedimentoSUS.h"
#include "data/xDataSetFatura.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"

TCIDPROC::TCIDPROC(TDados& dados, QWidget* dono) : QDialog(dono), dados_(dados)
{
    setObjectName(QStringLiteral("CIDPROC"));
    setWindowTitle(QStringLiteral("Procedimentos associados ao Cid"));
    // The inner join drops procedures that the chosen fee table does not carry. PROCEDIMENTO is
    // group and code joined, "04" and "11010034" giving "0411010034".
    CIDPROC = DataSetFatura(dados, this, "CIDPROC",
                            {"SELECT DISTINCT COALESCE(C.GRUPOSUS, '') || C.CODIGOAMB AS PROCEDIMENTO, S.A_NOME AS NOME, C.CID10",
                             "FROM CIDPROC C INNER JOIN SERVICOS S",
                             "  ON (S.GRUPOSUS = C.GRUPOSUS AND S.A_CODAMB = C.CODIGOAMB AND S.TABELA = :TABELA)",
                             "WHERE C.CID10 = :CID10", "ORDER BY 1"});
    // Placeholders only: FormActivate sets both parameters before the query is opened.
    CIDPROC->param(QStringLiteral("TABELA")).setValue(0);
    CIDPROC->param(QStringLiteral("CID10")).setValue(QString());

    auto* l = new QVBoxLayout(this);
    Panel1 = new QLabel(QStringLiteral("Procedimetos Associados ao CID"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    l->addWidget(Panel1);
    DBGrid1 = new ui::DBGrid(FonteNomeada(CIDPROC, this, "xCIDPROC"), this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditingEnabled(false);
    DBGrid1->allowAppend = false;
    DBGrid1->addColumn(QStringLiteral("PROCEDIMENTO"), QStringLiteral("Procedimento"), 90);
    DBGrid1->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 400);
    DBGrid1->addColumn(QStringLiteral("CID10"), QStringLiteral("CID10"), 50);
    DBGrid1->onDblClick = [this](ui::DBGrid&) { ui::guarded([this] { BitBtn1Click(); }); };
    l->addWidget(DBGrid1, 1);
    std::tie(BitBtn1, BitBtn2) = BotoesConfirmaCancela(*this, *l, QStringLiteral("&Ok"), QStringLiteral("&Cancela"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn1Click(); }); });
}

void TCIDPROC::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::guarded([this] { FormActivate(); });
}

void TCIDPROC::FormActivate()
{
    // Cleared on each showing, so a cancelled dialog does not return the previous choice.
    Procedimento.clear();
    // Closed first so that open() runs the query with the new parameters instead of keeping the
    // old rows.
    CIDPROC->close();
    CIDPROC->param(QStringLiteral("TABELA")).setValue(dados_.Convenio->field(QStringLiteral("TABHON")).value());
    CIDPROC->param(QStringLiteral("CID10")).setValue(novocidproc);
    CIDPROC->open();
}

void TCIDPROC::BitBtn1Click()
{
    Procedimento = CIDPROC->active() && !CIDPROC->isEmpty() ? CIDPROC->field(QStringLiteral("PROCEDIMENTO")).asString()
                                                            : QString();
    accept();
}

/*
 * Runs a pick list over one query. The caller sets codigo_principal and competencia before showing
 * the dialog; showing it binds them together with the fee table of the current plan and reopens
 * the query. Masks change the displayed text alone, so the caller gets the codes as stored. OK
 * turns the selected grid rows into record numbers and appends their codes to Lista_PK. In the
 * professional field digits are typed normally, while an event filter sends F1 and letters to a
 * lookup dialog that fills in the code found.
 */
#include "billing/sus/xCompatibilidade.h"
#include "core/xRotinasTexto.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/xRotinasGrade.h"
#include "data/consulta/xConsulta.h"
#include "data/xDataSetFatura.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

TCompatibilidade::TCompatibilidade(TDados& dados, QWidget* dono) : QDialog(dono), dados_(dados)
{
    setObjectName(QStringLiteral("Compatibilidade"));
    setWindowTitle(QStringLiteral("Compatibilidade"));
    // The EXISTS test drops compatible codes that the plan's fee table does not have, and FIRST 1
    // keeps the name subquery to one row when several entries share a code. COALESCE matters
    // because joining a null GRUPOSUS would make the whole code null and match nothing.
    Compativel = DataSetFatura(
        dados, this, "Compativel",
        {"SELECT R.CODIGO_COMPATIVEL, R.QTDE_PERMITIDA, R.COMPETENCIA,",
         "  (SELECT FIRST 1 S.A_NOME FROM SERVICOS S WHERE S.TABELA = :TABELA",
         "     AND COALESCE(S.GRUPOSUS, '') || S.A_CODAMB = R.CODIGO_COMPATIVEL) AS A_NOME",
         "FROM RL_PROC_COMPATIVEL R",
         "WHERE R.COMPETENCIA = :COMPETENCIA AND R.CODIGO_PRINCIPAL = :CODIGO_PRINCIPAL",
         "  AND EXISTS (SELECT 1 FROM SERVICOS S WHERE S.TABELA = :TABELA",
         "     AND COALESCE(S.GRUPOSUS, '') || S.A_CODAMB = R.CODIGO_COMPATIVEL)",
         "ORDER BY R.CODIGO_COMPATIVEL"});
    Compativel->param(QStringLiteral("TABELA")).setValue(0);
    Compativel->param(QStringLiteral("COMPETENCIA")).setValue(QString());
    Compativel->param(QStringLiteral("CODIGO_PRINCIPAL")).setValue(QString());
    // The masks are attached after opening, when the fields exist. They shape only the text shown:
    // BitBtn1Click reads asString, so Lista_PK receives unmasked codes.
    Compativel->afterOpen = [](db::DataSet& ds) {
        ds.field(QStringLiteral("CODIGO_COMPATIVEL")).onGetText = [](db::Field& f, QString& t, bool) {
            t = MascaraCodigo(f.asString());
        };
        ds.field(QStringLiteral("COMPETENCIA")).onGetText = [](db::Field& f, QString& t, bool) {
            t = MascaraCompetencia(f.asString());
        };
    };

    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Para selecionar mais de um código mantenha a tecla Ctrl pressionada"), this));
    l->addWidget(new QLabel(QStringLiteral("e clique nos códigos desejados."), this));
    DBGrid1 = new ui::DBGrid(FonteNomeada(Compativel, this, "xCompativel"), this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditingEnabled(false);
    DBGrid1->allowAppend = false;
    DBGrid1->setRowSelect(true);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setTitleColor(dados.CorDBGridTit);
    DBGrid1->addColumn(QStringLiteral("CODIGO_COMPATIVEL"), QStringLiteral("Cod. compatível"), 100);
    DBGrid1->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Descrição do Procedimento"), 380);
    DBGrid1->addColumn(QStringLiteral("QTDE_PERMITIDA"), QStringLiteral("Qtde. permitida"), 90);
    DBGrid1->addColumn(QStringLiteral("COMPETENCIA"), QStringLiteral("Competência"), 80);
    PintaLinhaGrid(*DBGrid1);
    l->addWidget(DBGrid1, 1);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Profissional"), this));
    edMedico = new QLineEdit(this);
    edMedico->setObjectName(QStringLiteral("edMedico"));
    edMedico->installEventFilter(this);
    linha->addWidget(edMedico);
    linha->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Without this, Enter in the professional field would press OK, since a QDialog gives its push
    // buttons that behaviour by default.
    BitBtn1->setAutoDefault(false);
    linha->addWidget(BitBtn1);
    l->addLayout(linha);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn1Click(); }); });
}

QString TCompatibilidade::MascaraCodigo(const QString& codigo)
{
    return codigo.size() == 10 ? MascaraCodAmb(codigo) : codigo;
}

QString TCompatibilidade::MascaraCompetencia(const QString& competencia)
{
    // "012024" shows as "01/2024"; a text of any other length is shown unchanged.
    return competencia.size() == 6 ? competencia.left(2) + QLatin1Char('/') + competencia.mid(2) : competencia;
}

void TCompatibilidade::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::guarded([this] { FormActivate(); });
}

void TCompatibilidade::FormActivate()
{
    // The query is closed before its parameters change and opened again at each showing, so one
    // dialog object can serve several principal procedures. The selection is cleared last, because
    // rows picked for an earlier list mean nothing in the new one.
    Compativel->close();
    Compativel->param(QStringLiteral("TABELA")).setValue(dados_.Convenio->field(QStringLiteral("TABHON")).value());
    Compativel->param(QStringLiteral("COMPETENCIA")).setValue(competencia);
    Compativel->param(QStringLiteral("CODIGO_PRINCIPAL")).setValue(codigo_principal);
    Compativel->open();
    DBGrid1->clearSelection();
}

bool TCompatibilidade::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edMedico && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Ctrl combinations are excluded so that copy and paste still reach the field. Returning
        // true below swallows the key, so the letter starts the lookup instead of landing in the
        // edit.
        const bool letra = k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z && !(k->modifiers() & Qt::ControlModifier);
        if (k->key() == Qt::Key_F1 || letra) {
            ui::guarded([this, k] { edMedicoKeyDown(k->key(), k->text()); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCompatibilidade::edMedicoKeyDown(int tecla, const QString& texto)
{
    // Made on first need and kept for later lookups; the dialog is its parent and deletes it. A
    // result other than 1 leaves the professional already typed.
    if (!consulta_)
        consulta_ = new TConsulta(this);
    consulta_->TeclaInicial = tecla == Qt::Key_F1 ? QString() : texto.toUpper();
    consulta_->Label3->setText(QStringLiteral("Medicos"));
    if (consulta_->ShowModalParts() == 1)
        edMedico->setText(QString::number(consulta_->A_Medicos()));
}

void TCompatibilidade::BitBtn1Click()
{
    BitBtn1->setEnabled(false);
    const bool feito = ui::guarded([this] {
        QList<int> linhas;
        for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
            linhas << i.row();
        Compativel->first();
        if (linhas.isEmpty()) {
            ui::Dialogs::information(QStringLiteral("Selecione ao menos 1 código"));
            return;
        }
        // selectedRows follows no row order, so sorting is what gives Lista_PK the order of the
        // list. Grid rows count from 0 and records from 1: rows picked as 4, 0, 2 are read as
        // records 1, 3, 5.
        std::sort(linhas.begin(), linhas.end());
        for (int linha : linhas) {
            Compativel->setRecNo(linha + 1);
            Lista_PK << Compativel->field(QStringLiteral("CODIGO_COMPATIVEL")).asString();
        }
    });
    BitBtn1->setEnabled(true);
    if (feito)
        accept();
}

// Deleting the attendance after the refusals that protect clinical content, prints,
// requests, prescriptions and receivables; deleting the selected material and drug items.
#include <QAction>
#include <QPushButton>
#include <QItemSelectionModel>
#include <QMenu>
#include <QSet>

#include "core/xRotinasNavegacao.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xCadCPSComponentes.h"

using cadcps::nomeado;

namespace {

// ExcluirClick runs a chain of refusals, each leaving by exception, before it asks for
// confirmation and a reason. It then stamps the reason, repeats the table checks and deletes, all
// in one unit of work. These two texts open and close most of the refusal messages. The selected
// material and drug items are deleted by a separate path that works on CPS3 and shares none of
// these checks.
const QString kImpossivel = QStringLiteral("IMPOSSIVEL EXCLUIR ATENDIMENTO\r");
const QString kPerda = QStringLiteral("Caso o Atendimento não seja mais cobrado favor colocar como perda");

// The first column of the first row `sql` finds for the bound attendance key, or null.
QVariant primeiro(db::Database& banco, db::Transaction& tr, const QString& sql, const QString& param,
                  const QVariant& chave)
{
    db::Statement q(banco, &tr);
    q.setSql(sql);
    q.param(param).setValue(chave);
    q.execute();
    // An invalid value stands for "no row", and both existe and the receivables check rely on it.
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.close();
    return v;
}

// The SQL must name its parameter :CPS. Each query passed here selects the column it filters on,
// so a row that is found cannot yield a null value.
bool existe(const QString& sql, qint64 codigocps)
{
    const auto& c = Dados->conexoes();
    return primeiro(*c.Fatura, *c.TransFatura, sql, QStringLiteral("CPS"), codigocps).isValid();
}

// Callers write no return after it, because refuse leaves by exception.
[[noreturn]] void recusa(const QString& texto)
{
    ui::Dialogs::refuse(ui::Information, texto);
}

}  // namespace

// The Excluir button already exists and is only connected, while the menu entry is created here,
// so PopMatMedAmb must exist before this is called.
void TCad_CPS::ligaExclusao()
{
    ui::connect(priv->Excluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    priv->ExcluirRegistrosSelecionados1 = nomeado(PopMatMedAmb->addAction(QStringLiteral("Excluir Registros Selecionados")),
                                            "ExcluirRegistrosSelecionados1");
    ui::connect(priv->ExcluirRegistrosSelecionados1, &QAction::triggered, this, [this] { ExcluirRegistrosSelecionados1Click(); });
}

void TCad_CPS::ExcluirClick()
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    MudaCorObrigatorio();
    if (BloqueiaClassificacaoFatura && cps.field(QStringLiteral("A_SITUACAO")).asString() == QLatin1String("3"))
        recusa(QStringLiteral("C.P.S. Bloqueado!\rContacte com o Faturamento"));
    // Both texts are trimmed, so a field holding only blanks does not block the delete.
    if (!cps.field(QStringLiteral("ATENDIMENTO")).asString().trimmed().isEmpty()
        || !cps.field(QStringLiteral("DIAGNOSTICO")).asString().trimmed().isEmpty())
        recusa(kImpossivel + QStringLiteral("Profissional já iniciou atendimento escrito.\r") + kPerda);
    const qint64 chave = cps.field(QStringLiteral("CODIGOCPS")).asLargeInt();
    // What other desks write about the attendance; read again under the row's lock after
    // the user's last answer.
    const auto& c = d.conexoes();
    // Called twice: first so that the user is not asked to confirm a delete that must be refused,
    // then inside the unit of work. It only reads, so repeating it changes nothing.
    const auto confereRegistros = [&] {
        if (existe(QStringLiteral("SELECT CODIGOCPS FROM CPSIMPRESSO WHERE CODIGOCPS = :CPS"), chave))
            recusa(kImpossivel + QStringLiteral("Existem impresso feitos pelo Profissional, tal como receitas,\r"
                                                "laudos, etc. ")
                   + kPerda);
        // 5. An installation without a financial database has no receivables to protect.
        if (agenda::Parametro(QStringLiteral("InstExclusaoCPSSemFinanceiro")) != QLatin1String("S") && c.Financeiro
            && c.TransFinanceiro) {
            // The financial database knows the attendance by a document text, not by its number:
            // key 1234 is searched as "CPS1234".
            const QVariant cpr = primeiro(*c.Financeiro, *c.TransFinanceiro,
                                          QStringLiteral("SELECT FIRST 1 NUMEROCPR FROM CPR1 WHERE DOCUMENTO = :DOC"),
                                          QStringLiteral("DOC"), QStringLiteral("CPS") + QString::number(chave));
            if (cpr.isValid())
                recusa(QStringLiteral("IMPOSSIVEL EXCLUIR ATENDIMENTO EXPORTADO PARA O FINANCEIRO\r"
                                      "Existem Contas a Receber nº ")
                       + cpr.toString() + QStringLiteral(" vinculado a este atendimento"));
        }
        if (existe(QStringLiteral("SELECT CODIGOCPS6 FROM CPS6 WHERE CODIGOCPS6 = :CPS"), chave))
            recusa(kImpossivel + QStringLiteral("Existem impresso feitos pelo Profissional, solicitação,\r") + kPerda);
        if (existe(QStringLiteral("SELECT A_NOTAMED FROM NOTAMED WHERE A_NOTAMED = :CPS"), chave))
            recusa(kImpossivel + QStringLiteral("Existe Prescrição para este atendimento\r") + kPerda);
    };
    confereRegistros();
    if (!cps.active() || cps.isEmpty())
        return;
    if (!ui::Dialogs::confirm(QStringLiteral("Excluir Registro?")))
        return;
    const QString motivo = ui::Dialogs::inputBox(QStringLiteral("Exclusão CPS"), QStringLiteral("Motivo"));
    // Only the emptiness test uses the shortened copy. The reason is stored as typed, trailing
    // blanks included.
    QString semFinal = motivo;
    while (!semFinal.isEmpty() && semFinal.back().isSpace())
        semFinal.chop(1);
    // Leaves before the edit begins, so the attendance is untouched.
    if (semFinal.isEmpty())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Não é possível excluir a guia sem um motivo"));
    // 11. The reason and the delete are kept together: a refused delete leaves no reason
    // stamped on a live attendance.
    cps.disableControls();
    try {
        db::UnitOfWork unidade(*c.TransFatura);
        cps.edit();
        cps.field(QStringLiteral("MOTIVOEXCLUSAO")).setAsString(motivo);
        cps.field(QStringLiteral("A_CODIGO1")).setAsInteger(d.UsuarioLogado());
        cps.post();
        // Must come after the post, since it is the update of the row that takes its lock. A
        // refusal here throws past the commit, and the stamped reason is undone with it.
        confereRegistros();
        cps.remove();
        unidade.commit();
    } catch (...) {
        // The unit of work has already been destroyed when this handler runs, so the refresh below
        // reads the stored row. An edit that a failed post left open is cancelled first, and the
        // exception goes on to the caller.
        if (editando(cps))
            cps.cancel();
        cps.enableControls();
        if (cps.active())
            cps.refresh();
        throw;
    }
    cps.enableControls();
    if (cps.active())
        cps.refresh();
    Button1Click(Direcao::Ultimo);
}

// The count is reported in every case, and is 0 when there is no grid, no open item set or no
// selection.
void TCad_CPS::ExcluirRegistrosSelecionados1Click()
{
    db::DataSet& itens = *Dados->CPS3;
    auto* grade = findChild<ui::DBGrid*>(QStringLiteral("GridMatMed"));
    int apagados = 0;
    if (grade && itens.active() && grade->selectionModel()) {
        // The selection read before the cursor moves: the grid follows the cursor.
        QSet<int> linhas;
        // The selection lists cells, not rows: three rows selected across five columns give
        // fifteen indexes, and the set reduces them to three.
        for (const QModelIndex& i : grade->selectionModel()->selectedIndexes())
            linhas.insert(i.row());
        // The keys first: deleting shifts the rows after the one deleted.
        QList<QVariant> chaves;
        for (int linha : linhas) {
            // Grid rows count from 0 and records from 1, so row 0 is record 1.
            itens.setRecNo(linha + 1);
            chaves << itens.field(QStringLiteral("INDICE")).value();
        }
        // A key that is no longer found is skipped and not counted.
        for (const QVariant& chave : chaves)
            if (itens.locate(QStringLiteral("INDICE"), chave)) {
                itens.remove();
                ++apagados;
            }
    }
    ui::Dialogs::information(QStringLiteral("Linhas Deletados: ") + QString::number(apagados));
}

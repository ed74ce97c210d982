// Loading the audit frame, the period filters, the list filters of the pages, the type
// lists and the title sorts.
#include "billing/internacao/xFrAuditoria.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTabWidget>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {
namespace WS_UNIDADE {

// The columns a title click may sort each list by, as the select names them.
const QHash<QString, QString>& colunasInter3()
{
    // Maps the field name of a title to the expression of the select. The value is placed in ORDER
    // BY as plain text, which cannot be a bound parameter, so only names listed here can reach the
    // SQL.
    static const QHash<QString, QString> c{
        {QStringLiteral("INTER3NO"), QStringLiteral("I.INTER3NO")}, {QStringLiteral("A_DATA"), QStringLiteral("I.A_DATA")},
        {QStringLiteral("A_HORA"), QStringLiteral("I.A_HORA")}, {QStringLiteral("CODIGOAMB"), QStringLiteral("I.CODIGOAMB")},
        {QStringLiteral("A_MEDICOS"), QStringLiteral("I.A_MEDICOS")}, {QStringLiteral("MEDICO"), QStringLiteral("M.A_NOME")},
        {QStringLiteral("QUANTIDADE"), QStringLiteral("I.QUANTIDADE")}, {QStringLiteral("VALOR"), QStringLiteral("I.VALOR")},
        {QStringLiteral("CODESP"), QStringLiteral("I.CODESP")}, {QStringLiteral("COBRAR"), QStringLiteral("I.COBRAR")},
        {QStringLiteral("A_NOME"), QStringLiteral("S.A_NOME")}, {QStringLiteral("A_TIPO"), QStringLiteral("S.A_TIPO")}};
    return c;
}

const QHash<QString, QString>& colunasInter32()
{
    static const QHash<QString, QString> c{
        {QStringLiteral("INTER3NO"), QStringLiteral("I.INTER3NO")}, {QStringLiteral("A_DATA"), QStringLiteral("I.A_DATA")},
        {QStringLiteral("A_HORA"), QStringLiteral("I.A_HORA")}, {QStringLiteral("CODIGOMM"), QStringLiteral("I.CODIGOMM")},
        {QStringLiteral("QUANTIDADE"), QStringLiteral("I.QUANTIDADE")}, {QStringLiteral("VALOR"), QStringLiteral("I.VALOR")},
        {QStringLiteral("SAIDA"), QStringLiteral("I.SAIDA")}, {QStringLiteral("TOTAL"), QStringLiteral("I.TOTAL")},
        {QStringLiteral("COBRAR"), QStringLiteral("I.COBRAR")}, {QStringLiteral("A_NOME"), QStringLiteral("MM.A_NOME")},
        {QStringLiteral("A_CODAMB"), QStringLiteral("MM.A_CODAMB")}, {QStringLiteral("MEDICO"), QStringLiteral("M.A_NOME")}};
    return c;
}

const QHash<QString, QString>& colunasKit()
{
    // The kit list is a grouped query, so its columns are sorted by their position in the select:
    // a change in the order of the selected columns must be repeated here.
    static const QHash<QString, QString> c{{QStringLiteral("DATA"), QStringLiteral("1")},
                                           {QStringLiteral("PACOTE"), QStringLiteral("2")},
                                           {QStringLiteral("NOME"), QStringLiteral("3")},
                                           {QStringLiteral("QTDE"), QStringLiteral("4")},
                                           {QStringLiteral("TOTAL"), QStringLiteral("5")}};
    return c;
}

}  // namespace WS_UNIDADE
}  // namespace

void TfrAuditoria::marcaTodos(QListWidget* lista, bool marcado)
{
    // Without the block, each box changed would send its own signal. Callers therefore run
    // FiltraLista themselves when the lists must follow.
    const QSignalBlocker bloqueio(lista);
    for (int i = 0; i < lista->count(); ++i)
        lista->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

// Each item's text begins with its key, so the first tamanho characters are the key: with 1, "A -
// xyz" gives "A". With marcadas false it returns the unticked items, which is how aplicaCondicoes
// calls it.
QStringList TfrAuditoria::chavesMarcadas(QListWidget* lista, int tamanho, bool marcadas)
{
    QStringList chaves;
    for (int i = 0; i < lista->count(); ++i)
        if ((lista->item(i)->checkState() == Qt::Checked) == marcadas)
            chaves << lista->item(i)->text().left(tamanho);
    return chaves;
}

// Points the frame at another account. The datasets are closed and given the new code first, then
// FiltraPeriodos opens the periods, and marcaExistentes comes last because it needs the current
// period.
void TfrAuditoria::CarregaCPS(int Codigocps)
{
    codigocps_ = Codigocps;
    carregando_ = true;
    ordem_.clear();
    const QVariant faturado = db::scalar(*dados_.conexoes().Fatura,
                                         QStringLiteral("SELECT A_DATAFAT FROM CPS1 WHERE CODIGOCPS = :C"),
                                         {{"C", Codigocps}}, dados_.conexoes().TransFatura);
    // The range runs from the billing date of the account to today; an account not yet billed has
    // a null date and starts with today on both ends.
    DateTimePicker1->setDate(faturado.isNull() ? QDate::currentDate() : faturado.toDateTime().date());
    DateTimePicker2->setDate(QDate::currentDate());
    marcaTodos(CheckListBoxTipo, false);
    marcaTodos(CheckListBoxMM, false);
    for (db::DataSet* ds : {Inter3, Inter32, KitMatMed})
        ds->close();
    Inter2->close();
    Inter2->param(QStringLiteral("CODIGOCPS")).setValue(Codigocps);
    CPSAUDTRAVA->close();
    // Only closed and given its code here; marcaExistentes opens it when its page is the current
    // one.
    CPSAUDTRAVA->param(QStringLiteral("CODIGOCPS")).setValue(Codigocps);
    CPSAuditoria->close();
    CPSAuditoria->param(QStringLiteral("CODIGOCPS")).setValue(Codigocps);
    // Has no parameter of the account set here, so it is opened once and kept for the accounts
    // that follow.
    if (!CPSAuditoriaTipo->active())
        CPSAuditoriaTipo->open();
    CPSAuditoria->open();
    CPSAuditoriaItem->open();
    QString aba;
    BuscaParametro(QStringLiteral("AuditoriaAbaPadrao"), aba);
    const int pagina = aba.trimmed().toInt();
    // The parameter counts pages from 1 and the tab widget from 0. Empty or non-numeric text
    // converts to 0, fails the range check and leaves the current page.
    if (pagina >= 1 && pagina <= PageControl1->count())
        PageControl1->setCurrentIndex(pagina - 1);
    carregando_ = false;
    FiltraPeriodos();
    marcaExistentes();
}

void TfrAuditoria::FiltraPeriodos()
{
    // A code of 0 means no account was loaded yet, so there is nothing to query.
    if (codigocps_ == 0)
        return;
    // Kept because the query is closed and reopened below; the same TRATAMENTO is then looked up
    // again, so changing a filter does not move the user to another period if theirs is still
    // listed.
    const QVariant antes = Inter2->active() && !Inter2->isEmpty() ? Inter2->field("TRATAMENTO").value() : QVariant();
    QStringList condicoes;
    // This box narrows the list when ticked, while the three below hide their FATURA values when
    // not ticked. COALESCE keeps periods whose FATURA is null, which a plain <> would drop.
    if (CheckBox1->isChecked())
        condicoes << QStringLiteral("AND I.A_ENVIO IS NULL");
    if (!CheckBox2->isChecked())
        condicoes << QStringLiteral("AND COALESCE(I.FATURA, '') <> '1'");
    if (!CheckBox3->isChecked())
        condicoes << QStringLiteral("AND COALESCE(I.FATURA, '') <> '5'");
    if (!CheckBox4->isChecked())
        condicoes << QStringLiteral("AND COALESCE(I.FATURA, '') NOT IN ('2', '3', '4')");
    Inter2->close();
    Inter2->sql().setLine(4, condicoes.join(u' '));
    Inter2->param(QStringLiteral("CODIGOCPS")).setValue(codigocps_);
    Inter2->open();
    if (antes.isValid() && !antes.isNull())
        Inter2->locate(QStringLiteral("TRATAMENTO"), antes);
    // The lists follow the period with the conditions in force.
    FiltraLista();
}

// Translates the charge choice into a condition on COBRAR; prefixo is the table alias with its
// dot, so "I." gives I.COBRAR. An unlisted choice returns an empty text, meaning no restriction.
QString TfrAuditoria::condicaoCobrar(const QString& prefixo) const
{
    const QString c = prefixo + QStringLiteral("COBRAR");
    const QString escolha = ComboBox1->currentText();
    // A line whose COBRAR is null or empty counts as charged here, not just one marked S.
    if (escolha == QStringLiteral("Sim"))
        return QStringLiteral("AND COALESCE(%1, 'S') IN ('S', '')").arg(c);
    if (escolha == QStringLiteral("Não"))
        return QStringLiteral("AND %1 = 'N'").arg(c);
    if (escolha == QStringLiteral("Honorário Individual"))
        return QStringLiteral("AND %1 = 'H'").arg(c);
    if (escolha == QStringLiteral("Auditado"))
        return QStringLiteral("AND %1 = 'A'").arg(c);
    if (escolha == QStringLiteral("Bloqueado"))
        return QStringLiteral("AND %1 = 'B'").arg(c);
    if (escolha == QStringLiteral("Diferente de Sim"))
        return QStringLiteral("AND COALESCE(%1, '') <> 'S'").arg(c);
    return {};
}

// The conditions line (5) of a page's list: types not unticked, the charge state, the
// dates; every value bound. `lista` null: no type condition.
void TfrAuditoria::aplicaCondicoes(db::DataSet& ds, const QString& tipoColuna, QListWidget* lista, int tamanhoChave,
                                   const QString& prefixo)
{
    // Remembered before the close, to decide at the end whether the list is opened again.
    const bool aberto = ds.active();
    QStringList partes;
    QVariantMap valores;
    if (lista) {
        // The filter names what to leave out, so a type that has no box in the list still appears.
        const QStringList fora = chavesMarcadas(lista, tamanhoChave, false);
        if (!fora.isEmpty()) {
            QStringList nomes;
            for (int i = 0; i < fora.size(); ++i) {
                // One parameter per unticked type: with two of them unticked, the text gets
                // :TIPO0, :TIPO1 and the map holds their keys.
                const QString nome = QStringLiteral("TIPO%1").arg(i);
                nomes << u':' + nome;
                valores.insert(nome, fora.at(i));
            }
            // Added only when something is unticked. Lines with a null type are thus shown while
            // all boxes are ticked and left out as soon as one is not.
            partes << QStringLiteral("AND %1 IS NOT NULL AND %1 NOT IN (%2)").arg(tipoColuna, nomes.join(QStringLiteral(", ")));
        }
    }
    partes << condicaoCobrar(prefixo);
    // A_DATA may carry a time; the cast compares whole days, so an item at 18:00 on the last day
    // is still inside the range.
    partes << QStringLiteral("AND CAST(%1A_DATA AS DATE) BETWEEN :DE AND :ATE").arg(prefixo);
    valores.insert(QStringLiteral("DE"), DateTimePicker1->date());
    valores.insert(QStringLiteral("ATE"), DateTimePicker2->date());
    ds.close();
    ds.sql().setLine(5, partes.join(u' '));
    const QString ordem = ordem_.value(&ds);
    if (!ordem.isEmpty())
        ds.sql().setLine(6, ds.sql().line(6).startsWith(QLatin1String("GROUP BY"))
                                ? QStringLiteral("GROUP BY 1, 2, 3 ORDER BY ") + ordem
                                : QStringLiteral("ORDER BY ") + ordem);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        ds.param(it.key()).setValue(it.value());
    // A list that was closed is opened too when a period query is active, which is how the lists
    // come back after CarregaCPS closed them.
    if (aberto || Inter2->active())
        ds.open();
}

void TfrAuditoria::FiltraLista()
{
    // The key lengths must match the item texts: services are filtered by a type of 1 character,
    // materials by a code of 8. The kit list has no type boxes and takes only the charge and date
    // conditions.
    aplicaCondicoes(*Inter3, QStringLiteral("S.A_TIPO"), CheckListBoxTipo, 1, QStringLiteral("I."));
    aplicaCondicoes(*Inter32, QStringLiteral("MM.A_CODAMB"), CheckListBoxMM, 8, QStringLiteral("I."));
    aplicaCondicoes(*KitMatMed, {}, nullptr, 0, QStringLiteral("I."));
}

void TfrAuditoria::MarcarTodosClick(bool marcado)
{
    // The services page uses its own list of types; from any other page the boxes of the materials
    // are changed.
    marcaTodos(PageControl1->currentWidget() == TabProcedimento ? CheckListBoxTipo : CheckListBoxMM, marcado);
    FiltraLista();
}

void TfrAuditoria::MarcarExistentesClick()
{
    marcaExistentes();
}

bool TfrAuditoria::paginaAjuste() const
{
    return PageControl1->currentWidget() == TabAjuste;
}

// Prepares the current page: all boxes are ticked and the lists read, then the boxes are reset to
// the types found in the period. The lists are not read again after that, since the types left
// unticked have no lines in this period.
void TfrAuditoria::marcaExistentes()
{
    PanelFiltro->setVisible(!paginaAjuste());
    const bool procedimento = PageControl1->currentWidget() == TabProcedimento;
    marcaTodos(procedimento ? CheckListBoxTipo : CheckListBoxMM, true);
    FiltraLista();
    const bool temPeriodo = Inter2->active() && !Inter2->isEmpty();
    // Returns the distinct types of the current period, or an empty list when there is none, in
    // which case marcaPresentes unticks every box.
    const auto presentes = [&](const QString& sql) {
        QStringList valores;
        if (!temPeriodo)
            return valores;
        db::Statement st(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
        st.setSql(sql);
        st.param(QStringLiteral("CODIGOINT")).setValue(Inter2->field("CODIGOINT").value());
        st.param(QStringLiteral("TRATAMENTO")).setValue(Inter2->field("TRATAMENTO").value());
        st.execute();
        while (st.next())
            valores << st.value(0).toString();
        return valores;
    };
    const auto marcaPresentes = [](QListWidget* lista, const QStringList& achados, int tamanho) {
        const QSignalBlocker bloqueio(lista);
        // The comparison is exact on the first tamanho characters, so the query must return keys
        // of that same length.
        for (int i = 0; i < lista->count(); ++i)
            lista->item(i)->setCheckState(achados.contains(lista->item(i)->text().left(tamanho)) ? Qt::Checked
                                                                                                  : Qt::Unchecked);
    };
    if (PageControl1->currentWidget() == TabMatMed)
        marcaPresentes(CheckListBoxMM,
                       presentes(QStringLiteral("SELECT DISTINCT MM.A_CODAMB FROM INTER32 I JOIN MATMED MM ON "
                                                "(MM.CODIGOMM = I.CODIGOMM) WHERE I.CODIGOINT = :CODIGOINT AND "
                                                "I.TRATAMENTO = :TRATAMENTO")),
                       8);
    marcaPresentes(CheckListBoxTipo,
                   presentes(QStringLiteral("SELECT DISTINCT S.A_TIPO FROM INTER3 I JOIN SERVICOS S ON "
                                            "(S.CODIGOSERV = I.CODIGOSERV) WHERE I.CODIGOINT = :CODIGOINT AND "
                                            "I.TRATAMENTO = :TRATAMENTO")),
                   1);
    // Opened only when its page is shown, with the account code that CarregaCPS had set; once open
    // it is not queried again here.
    if (PageControl1->currentWidget() == TabTrava && !CPSAUDTRAVA->active())
        CPSAUDTRAVA->open();
}

void TfrAuditoria::OrdenaPorTitulo(db::DataSet& ds, const QString& campo)
{
    const QHash<QString, QString>& colunas = &ds == Inter3    ? WS_UNIDADE::colunasInter3()
                                             : &ds == Inter32 ? WS_UNIDADE::colunasInter32()
                                                              : WS_UNIDADE::colunasKit();
    // The map above falls back to the kit's columns for an unknown dataset, so this check keeps
    // such a dataset from being sorted with them.
    if (&ds != Inter3 && &ds != Inter32 && &ds != KitMatMed)
        return;
    const QString coluna = colunas.value(campo);
    // A title outside the map, such as a computed column, leaves the order unchanged.
    if (coluna.isEmpty())
        return;
    const QString atual = ordem_.value(&ds);
    // The first click gives descending order; each further click on it reverses it.
    ordem_[&ds] = atual == coluna + QStringLiteral(" DESC") ? coluna : coluna + QStringLiteral(" DESC");
    FiltraLista();
}

void TfrAuditoria::LimparAltaClick()
{
    if (!Inter2->active() || Inter2->isEmpty())
        return;
    // Stored at once: a cleared date left in edit would be lost at the next reading.
    Inter2->edit();
    Inter2->field("ALTAAUDITOR").clear();
    Inter2->post();
}

// Locks the current period of the frame up to the given day, stored as midnight at its start.
// ProcessarAjusteClick calls it with the end date of the adjustment.
void TfrAuditoria::TravaPeriodo(const QDate& dia)
{
    if (!Inter2->active() || Inter2->isEmpty())
        return;
    // Edited and posted in one go, so the lock does not wait in an open edit for a later action to
    // store it.
    Inter2->edit();
    Inter2->field("TRAVADIA").setValue(QDateTime(dia, QTime(0, 0)));
    Inter2->post();
}

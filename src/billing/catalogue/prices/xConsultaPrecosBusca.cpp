// The price lookup's searches: the delayed procedure, material and package searches, the
// keys of the search boxes and the title clicks that order the lists.
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "billing/catalogue/xBuscaAtrasada.h"
#include "billing/catalogue/prices/xConsultaPrecos.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"

namespace {

// Ids 1 and 2 narrow the search to one table; other ids mean both, including the -1 that
// QButtonGroup::checkedId gives when no button is checked.
TabelasFiltro tabelasDoTipo(int id)
{
    return id == 1 ? TabelasFiltro::Honorarios : id == 2 ? TabelasFiltro::Taxas : TabelasFiltro::Tudo;
}

}  // namespace

void TConsultaPrecos::BuscaProcedimentos()
{
    FiltroPrecos f = FiltroPadrao();
    if (w_Busca->text().isEmpty()) {
        // An emptied box goes back to the default filter, and the comparison saves a query when
        // filtro_ already equals it.
        if (!(filtro_ == f))
            AbreProcedimentos(f);
        return;
    }
    f.tabelas = tabelasDoTipo(w_Tipo->checkedId());
    f.texto = w_Busca->text();
    // Column and direction come from the current filter, so typing does not undo the order chosen
    // by a title click.
    f.coluna = filtro_.coluna;
    f.descendente = filtro_.descendente;
    DBGrid1->setUpdatesEnabled(false);
    AbreProcedimentos(f);
    DBGrid1->setUpdatesEnabled(true);
}

void TConsultaPrecos::TituloClick(int coluna)
{
    const auto& colunas = DBGrid1->columns();
    if (coluna < 0 || coluna >= int(colunas.size()))
        return;
    // The position is translated through the field name, because the filter stores an index into
    // FiltroPrecos::Colunas, which need not match the grid's order.
    const int indice = FiltroPrecos::IndiceColuna(colunas[std::size_t(coluna)]->fieldName);
    if (indice < 0)
        return;   // the computed price is not a column of the table
    FiltroPrecos f = filtro_;
    // From index 1 ascending, a click on index 1 gives descending, and a click on index 6 then
    // gives ascending. The copied text stays, so it is now compared with the clicked column.
    f.descendente = f.coluna == indice ? !f.descendente : false;
    f.coluna = indice;
    w_TextoBusca->setText(QStringLiteral("Buscar por ") + colunas[std::size_t(coluna)]->title);
    AbreProcedimentos(f);
}

void TConsultaPrecos::abreMateriais(const QString& texto)
{
    static const char* campos[] = {"CODIGOMM", "A_NOME", "APRESENTA", "A_LABO", "A_NOME"};
    Query2->close();
    // The cut at 50 rows comes after the sorting, so another order can change which materials
    // appear. A null A_ATIVO counts as active.
    Query2->sql().setLines({QStringLiteral("select first 50 CODIGOMM, A_NOME, APRESENTA, A_LABO from MATMED"),
                            QStringLiteral("where A_NOME >= :NOME and coalesce(A_ATIVO, 'S') <> 'N'"),
                            QStringLiteral("order by %1").arg(QString::fromLatin1(campos[colunaMaterial_ % 5]))});
    Query2->param(QStringLiteral("NOME")).setValue(texto.toUpper());
    Query2->open();
}

void TConsultaPrecos::abrePacotes(const QString& texto)
{
    // VALOR has no P. prefix because it is the alias of the sum, not a column of PACOTE1.
    static const char* campos[] = {"P.PACOTE", "P.NOME", "VALOR"};
    Query3->close();
    Query3->sql().setLines(
        {QStringLiteral("select first 50 P.PACOTE, P.NOME, (select sum(X.VALOR) from PACOTECONVENIO(P.PACOTE, :CONVENIO) X) as VALOR"),
         QStringLiteral("from PACOTE1 P where P.NOME >= :NOME"),
         QStringLiteral("order by %1%2").arg(QString::fromLatin1(campos[colunaPacote_ % 3]),
                                             pacoteDesc_ ? QStringLiteral(" desc") : QString())});
    // The sum uses the plan on which Convenio stands now; after a change of plan the list has to
    // be reopened.
    Query3->param(QStringLiteral("CONVENIO")).setValue(Convenio->field(QStringLiteral("CONVENIO")).value());
    Query3->param(QStringLiteral("NOME")).setValue(texto.toUpper());
    Query3->open();
}

void TConsultaPrecos::BuscaMateriais() { abreMateriais(w_Busca1->text()); }

void TConsultaPrecos::BuscaPacotes() { abrePacotes(w_Busca2->text()); }

void TConsultaPrecos::Teclas(QLineEdit* caixa, int tecla)
{
    TBuscaAtrasada& timer = caixa == w_Busca ? *Timer1 : caixa == w_Busca1 ? *Timer2 : *Timer3;
    db::DataSet& lista = caixa == w_Busca ? *Query1 : caixa == w_Busca1 ? *Query2 : *Query3;
    const char* nome = caixa == w_Busca2 ? "NOME" : "A_NOME";
    if (tecla == Qt::Key_Escape) {
        reject();
        return;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        timer.Enter();
        return;
    }
    if (tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
        if (!lista.active())
            return;
        if (tecla == Qt::Key_Up)
            lista.prior();
        else
            lista.next();
        // For procedures a leading % makes the text a pattern, which a row's name must not
        // overwrite while the user walks through its matches.
        if (!caixa->text().startsWith(u'%')) {
            caixa->setText(lista.field(QString::fromLatin1(nome)).asString());
            timer.Limpa();
        }
        return;
    }
    // The event filter runs before the box handles the key, so the text is still the old one here;
    // the search methods read the box when they run.
    timer.Mudou();
}

bool TConsultaPrecos::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && (o == w_Busca || o == w_Busca1 || o == w_Busca2)) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int tecla = k->key();
        if (tecla == Qt::Key_Escape || tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Up ||
            tecla == Qt::Key_Down) {
            ui::guarded([&] { Teclas(static_cast<QLineEdit*>(o), tecla); });
            // These keys reach neither the box nor the dialog, while the others go on so that the
            // box can take the character.
            return true;
        }
        ui::guarded([&] { Teclas(static_cast<QLineEdit*>(o), tecla); });
    }
    return QDialog::eventFilter(o, e);
}

void TConsultaPrecos::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;   // Enter searches; it never closes the window
    QDialog::keyPressEvent(e);
}

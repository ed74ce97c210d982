// The procedure lookup's search as the user types, its table, order and type choices, the
// column sort and the keys. The search column is the one the list is ordered by; the
// rules are tried in order (by another column, by alias, by code, both tables, one table).
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "data/consulta/xConsultaProc.h"
#include "data/consulta/xConsultaProcDados.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "core/xRotinasDocumentos.h"

using consultaproc::valor;

namespace {

// The typed text is compared with columns of different widths (the mnemonic holds 10
// characters): typed as the shorter column, a longer text or pattern would not fit.
// The parameter takes the longest name and the two wildcards instead.
const QString busca = QStringLiteral("CAST(:BUSCA AS VARCHAR(%1))").arg(consultaproc::TamanhoBusca + 2);

// One :BUSCA value serves the three comparisons, so a row passes when its name, alias or mnemonic
// contains the text. The outer parentheses matter: the search joins its conditions with AND, which
// binds tighter than OR.
const QString contem = QStringLiteral("(UPPER(A_NOME) LIKE %1 OR UPPER(APELIDO) LIKE %1 OR UPPER(LAB) LIKE %1)").arg(busca);

}  // namespace

QString TConsultaProc::campoOrdem() const
{
    QString linha = Query1->sql().count() > 2 ? Query1->sql().line(2) : QString();
    linha.remove(0, linha.indexOf(QLatin1String("ORDER BY")) >= 0 ? linha.indexOf(QLatin1String("ORDER BY")) + 8 : 0);
    return linha.trimmed().left(14);
}

void TConsultaProc::Timer1Timer()
{
    if (Busca.Tique(w_Busca->text()))
        Pesquisa();
}

void TConsultaProc::Pesquisa()
{
    Busca.Reinicia();
    const RepinturaSuspensa repintura(DBGrid1);
    Query1->close();

    const QString coluna = campoOrdem();
    const QString texto = w_Busca->text().toUpper();
    const bool porcento = texto.startsWith(QLatin1Char('%'));
    const int tabela = tabelaEscolhida();
    const int ordem = ordemEscolhida();
    parametrosBusca_.clear();

    QString condicao;
    int tabelaDoFiltro = tabela;
    // Opens the list at the typed text instead of filtering by it: "MAR" keeps "MARCA" and also
    // "NERVO", but drops "LASER".
    const auto aPartirDe = [&](const QString& expressao) {
        parametrosBusca_.insert(QStringLiteral("BUSCA"), texto);
        return expressao + QStringLiteral(" >= ") + busca;
    };
    // A typed leading % does no harm: "%RAIO" becomes "%%RAIO%", which matches the same rows as
    // "%RAIO%".
    const auto contendo = [&] {
        parametrosBusca_.insert(QStringLiteral("BUSCA"), QLatin1Char('%') + texto + QLatin1Char('%'));
        return contem;
    };
    // A title click can sort by a column other than name or alias; the text is then compared with
    // that column, before digits or % are considered.
    if (coluna != QLatin1String("A_NOME") && coluna != QLatin1String("APELIDO")) {
        condicao = aPartirDe(QStringLiteral("UPPER(%1)").arg(coluna));
    } else if (ordem == PorApelido) {
        condicao = porcento ? contendo() : aPartirDe(QStringLiteral("UPPER(APELIDO)"));
    } else if (SoNumeros(texto.trimmed())) {
        // With FROMCONVENIO 10 the digits are matched from the start of GRUPOSUS followed by
        // A_CODAMB. COALESCE keeps a null group from turning the whole concatenation null, which
        // no pattern would match.
        const bool sus = valor(Dados->Convenio, "FROMCONVENIO").toInt() == 10;
        parametrosBusca_.insert(QStringLiteral("BUSCA"), texto.trimmed() + QLatin1Char('%'));
        // The pattern is one character longer than a whole code: typed as the column's
        // type, a complete code would not fit.
        condicao = sus ? QStringLiteral("(COALESCE(GRUPOSUS, '') || A_CODAMB) LIKE CAST(:BUSCA AS VARCHAR(40))")
                       : QStringLiteral("A_CODAMB LIKE CAST(:BUSCA AS VARCHAR(40))");
        tabelaDoFiltro = Ambas;
    } else if (tabela == Ambas) {
        condicao = contendo();
    } else if (porcento) {
        condicao = contendo();
    } else {
        condicao = aPartirDe(ordem == PorMinemonico ? QStringLiteral("UPPER(LAB)") : QStringLiteral("UPPER(A_NOME)"));
    }

    QStringList partes = {condicao, filtroTabela(tabelaDoFiltro)};
    // The test skips entry 0 and an empty selection (-1), so :TIPO is bound only when the
    // condition using it is added. Only the first letter of the type is compared.
    if (w_Tipo->currentIndex() > 0) {
        parametrosBusca_.insert(QStringLiteral("TIPO"), w_Tipo->currentText().left(1).toUpper());
        partes << QStringLiteral("A_TIPO = :TIPO");
    }
    if (!filtroTipoAtendimento_.isEmpty())
        partes << filtroTipoAtendimento_;
    Query1->sql().setLine(1, QStringLiteral("WHERE ") + partes.join(QStringLiteral(" AND ")));
    // A title click may have left DESC here; with a >= condition that would show the far end of
    // the alphabet first.
    Query1->sql().setLine(3, QStringLiteral(" ASC"));
    abre();
    enterConfirma_ = true;
}

void TConsultaProc::w_TabelaClick(int item)
{
    w_TabelaItens->button(item)->setChecked(true);
    Query1->close();
    if (tabelaMista_) {
        montaSelecao(false, valor(Dados->CPS1, "CONVENIO").toInt());
        // ATIVO <> 'N' is unknown for a null ATIVO, so without the second test those rows would
        // disappear.
        Query1->sql().setLine(1, QStringLiteral("WHERE (ATIVO <> 'N' OR ATIVO IS NULL)"));
    } else {
        montaSelecao(false, convenioLista_);
        Query1->sql().setLine(1, QStringLiteral("WHERE ") + filtroTabela(item));
    }
    const int ordem = ordemEscolhida();
    Query1->sql().setLine(2, QStringLiteral("ORDER BY ") +
                                 (ordem == PorApelido ? QStringLiteral("APELIDO")
                                                      : ordem == PorMinemonico ? QStringLiteral("LAB") : QStringLiteral("A_NOME")));
    Query1->sql().setLine(3, QStringLiteral("ASC"));
    abre();
    PanelConsulta->setText(descricaoTabelas(item));
    DBGrid1->setFocus();
}

void TConsultaProc::w_OrdemClick(int item)
{
    w_OrdemItens->button(item)->setChecked(true);
    const bool apelido = item == PorApelido;
    colunaNome(apelido);
    Query1->sql().setLine(2, apelido ? QStringLiteral("ORDER BY APELIDO") : QStringLiteral("ORDER BY A_NOME"));
    Busca.Alterou();
}

void TConsultaProc::CheckBox1Click()
{
    for (int c = 4; c <= 6; ++c)
        DBGrid1->columns()[c]->visible = CheckBox1->isChecked();
    emit DBGrid1->gridModel()->columnsChanged();
    if (!Query1->sql().isEmpty())
        abre();
}

void TConsultaProc::TituloClick(int coluna)
{
    if (coluna == 4 || coluna < 0 || coluna >= int(DBGrid1->columns().size()))
        return;
    const ui::GridColumn& c = *DBGrid1->columns()[coluna];
    w_TextoBusca->setText(QStringLiteral("Buscar por ") + c.title);
    Query1->sql().setLine(2, QStringLiteral("ORDER BY ") + c.fieldName);
    // The direction flips on an accepted click even when the column changes: from ASC, a click on
    // another title sorts it DESC.
    Query1->sql().setLine(3, direcao() == QLatin1String("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    abre();
}

void TConsultaProc::DBGrid1CellClick()
{
    Timer1->stop();
    if (!Query1->active() || Query1->isEmpty())
        return;
    const QString nome = Query1->field(ordemEscolhida() == PorApelido ? QStringLiteral("APELIDO")
                                                                      : QStringLiteral("A_NOME"))
                             .asString();
    // A row without an alias would empty the search box, so the typed text is kept.
    if (nome.isEmpty())
        return;
    w_Busca->setText(nome);
    Busca.Antecipa();
}

void TConsultaProc::keyPressEvent(QKeyEvent* event)
{
    // A key taken by IgnoraEsc does not reach QDialog, whose own handling of Escape would close
    // the dialog.
    if (!IgnoraEsc(event))
        QDialog::keyPressEvent(event);
}

bool TConsultaProc::eventFilter(QObject* watched, QEvent* event)
{
    const EventosBusca eventos{this, w_Busca, DBGrid1, Timer1,
                               [this](QKeyEvent* tecla, bool& consumida) { teclaBusca(tecla, consumida); },
                               [this] { done(1); }};
    if (const auto tratado = eventos.filtra(watched, event))
        return *tratado;
    return QDialog::eventFilter(watched, event);
}

void TConsultaProc::teclaBusca(QKeyEvent* event, bool& consumida)
{
    TrataTeclaCaixa(*event, consumida, Busca,
                    {.fecha = [this] { done(2); },
                     .confirma =
                         [this] {
                             // Enter confirms only once Pesquisa has set the flag; before that it
                             // goes to Busca.Antecipa and takes no row.
                             if (enterConfirma_)
                                 BitBtn1Click();
                             else
                                 Busca.Antecipa();
                         },
                     .passo =
                         [this](int passo) {
                             PassoNaLista(*Query1, passo, *w_Busca,
                                          [this] { return Query1->field(QStringLiteral("A_NOME")).asString(); });
                         }});
}

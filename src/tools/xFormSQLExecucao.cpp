// Running a user's report: the checks before it runs, the parameter dialog, the chart,
// the spreadsheet and the print.
#include <QDir>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <cmath>

#include "core/xConexaoRelatorios.h"
#include "data/xDados.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "platform/ui/SeriesChart.h"
#include "platform/util/IniFile.h"
#include "platform/xlsx/Workbook.h"
#include "tools/xFiltroDinamico.h"
#include "tools/xFormSQL.h"
#include "tools/xRelSQL.h"
#include "tools/xRoteiroSQL.h"

namespace {
namespace WS_UNIDADE {

// The report's name as a file name: letters, digits, blanks, "-" and "_" kept.
QString nomeDeArquivo(const QString& relatorio)
{
    // Blanks at both ends are dropped first, then each character outside the kept set becomes one
    // "_": " Contas: abr/24 " gives "Contas_ abr_24". Accented letters count as letters and stay.
    QString nome;
    for (QChar ch : relatorio.trimmed())
        nome += ch.isLetterOrNumber() || ch == QLatin1Char(' ') || ch == QLatin1Char('-') || ch == QLatin1Char('_')
                    ? ch
                    : QLatin1Char('_');
    // A name made only of blanks leaves nothing after trimming, and the file would otherwise be
    // called just ".xlsx".
    return nome.isEmpty() ? QStringLiteral("relatorio") : nome;
}

// Reads the current record's field as a chart point. Text passes with either decimal sign: "12,5"
// gives 12.5, while "1.234,5" turns into "1.234.5" and is refused. A null numeric field is refused
// too, not taken as zero. Nothing is returned after refuse, so that call must not come back.
double numeroDe(const db::Field& f)
{
    if (db::isNumeric(f.dataType())) {
        if (!f.isNull())
            return f.asFloat();
    } else {
        bool ok = false;
        const double v = f.asString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok && std::isfinite(v))
            return v;
    }
    ui::Dialogs::refuse(ui::Error,
                        QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(f.asString()));
}

}  // namespace WS_UNIDADE
}  // namespace

// The common first step of the chart and the print. Every path that returns false leaves Consulta
// closed; true means that it is open and its columns are formatted.
bool TFormSQL::AtualizarClick()
{
    Consulta->close();
    // The fields go along with the rows, since the next report may have other columns and formats.
    Consulta->clearFields();
    // The read transaction of the previous run ends here, so that the new run does not continue
    // inside it.
    if (leitura_->active())
        leitura_->commit();
    const QString roteiro = Relatorios->active() && !Relatorios->isEmpty()
                                ? Relatorios->field(QStringLiteral("SCRIPT")).asString().trimmed()
                                : QString();
    Consulta->sql().setText(roteiro);
    // GraficoClick arrives here with the chart page current; moving to the result page then would
    // take the user off the chart being built.
    if (pclGuia->currentWidget() != TabGrafico)
        pclGuia->setCurrentWidget(TabResultado);
    MemoSQL->setPlainText(roteiro);
    // Cleared before the first return, so that a report without parameters does not print the
    // summary of the one before.
    Resumo.clear();
    if (roteiro.isEmpty())
        return false;

    QString recusa;
    try {
        // The check comes before the parameter dialog, so that nobody fills in values for a report
        // that is then refused.
        recusa = roteirosql::Recusa(*Consulta->database(), *leitura_, roteiro);
    } catch (const db::EngineError& e) {
        // Only a failed attachment is turned into a refusal; with the connection up, the error
        // goes on to the caller.
        if (Consulta->database()->connected())
            throw;
        // The reports' user could not attach (on a server: not made, or another password).
        recusa = QStringLiteral("Não foi possível conectar para os relatórios como o usuário %1:\r%2")
                     .arg(QLatin1String(kUsuarioRelatorios), e.text());
    }
    if (!recusa.isEmpty()) {
        ui::Dialogs::warning(recusa);
        return false;
    }
    const QStringList nomes = Consulta->params().names();
    if (TFiltroDinamico::UsaAlgum(nomes)) {
        if (!FiltroDinamico)
            FiltroDinamico = new TFiltroDinamico(this);
        FiltroDinamico->Prepara(nomes);
        FiltroDinamico->setWindowTitle(Relatorios->field(QStringLiteral("RELATORIO")).asString());
        if (!ui::Modal::accepted(*FiltroDinamico))
            return false;
        // Aplica works on the query's parameters, so it has to come before the open; the summary
        // it returns is kept for the print.
        Resumo = FiltroDinamico->Aplica(Consulta->params());
    }
    try {
        Consulta->open();
    } catch (const db::EngineError& e) {
        // A generator's value, for one, is refused only when the query runs.
        if (!roteirosql::RecusadoPeloPapel(e))
            throw;
        Consulta->close();
        ui::Dialogs::warning(QString::fromUtf8(roteirosql::RoteiroRecusado));
        return false;
    }
    FormataColunas(*Consulta, DefinicoesDe(*Relatorios1));
    return true;
}

void TFormSQL::GraficoClick()
{
    if (!AtualizarClick())
        return;
    Grafico->clear();
    Grafico->setTitle(Relatorios->field(QStringLiteral("RELATORIO")).asString());
    const std::vector<DefinicaoColuna> defs = DefinicoesDe(*Relatorios1);
    const auto& campos = Consulta->fields();
    if (campos.empty())
        return;
    // The first column names the points; each later definition charts its column.
    QStringList rotulos;
    for (Consulta->first(); !Consulta->eof(); Consulta->next())
        rotulos << campos.front()->asString();
    Grafico->setCategories(rotulos);
    // Definitions and result columns are paired by position, and the loop stops at the end of the
    // shorter list.
    for (size_t k = 1; k < defs.size() && k < campos.size(); ++k) {
        // The reference stays on one field while the cursor moves, so each series takes its own
        // pass over the rows: three columns mean one pass for the labels and two for the values.
        const db::Field& campo = *campos[k];
        QList<double> valores;
        for (Consulta->first(); !Consulta->eof(); Consulta->next())
            valores << WS_UNIDADE::numeroDe(campo);
        const QString nome = campo.label();
        // A definition without a chart kind counts as 0 and, like an unknown kind, falls to the
        // default: a pie with the first column's texts as labels.
        switch (defs[k].temGrafico ? defs[k].grafico : 0) {
        case 1:
            Grafico->addCategorySeries(nome, ui::SeriesChart::Kind::Line, valores, ui::SeriesChart::Marker::Diamond, true);
            break;
        case 2: Grafico->addCategorySeries(nome, ui::SeriesChart::Kind::Bars, valores); break;
        case 3:
            Grafico->addCategorySeries(nome, ui::SeriesChart::Kind::Line, valores, ui::SeriesChart::Marker::None, true);
            break;
        case 4:
            Grafico->addCategorySeries(nome, ui::SeriesChart::Kind::Area, valores, ui::SeriesChart::Marker::None, true);
            break;
        default: Grafico->setPie(rotulos, valores); break;
        }
    }
    // The passes leave the cursor at the end; the grid shares this result and gets its first row
    // back.
    Consulta->first();
}

QString TFormSQL::ArquivoPlanilha() const
{
    // The configuration may not be loaded; a missing or blank setting leads to the default folder
    // in the same way.
    QString pasta = IniConfig ? IniConfig->readString(QStringLiteral("main"), QStringLiteral("pastaplanilhas")).trimmed()
                              : QString();
    if (pasta.isEmpty())
        pasta = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("TREVANO"));
    return QDir(pasta).filePath(WS_UNIDADE::nomeDeArquivo(Relatorios->field(QStringLiteral("RELATORIO")).asString()) +
                                QStringLiteral(".xlsx"));
}

void TFormSQL::ExcelClick()
{
    // Unlike the chart and the print, this does not run the report again: it writes the result
    // that is already open.
    if (!Consulta->active())
        return;
    const QString arquivo = ArquivoPlanilha();
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    xlsx::Workbook livro(arquivo);
    xlsx::Sheet* folha = livro.addSheet();
    if (folha) {
        // Row 0 already holds data, as no title row is written, and numbers and dates go out as
        // text like the rest.
        int linha = 0;
        for (Consulta->first(); !Consulta->eof(); Consulta->next(), ++linha)
            for (int c = 0; c < Consulta->fieldCount(); ++c)
                folha->writeText(linha, c, Consulta->fields()[size_t(c)]->asString());
        Consulta->first();
    }
    // The outcome is known only here: an empty text from close means success.
    const QString erro = livro.close();
    if (!erro.isEmpty()) {
        ui::Dialogs::error(erro);
        return;
    }
    ui::Dialogs::information(QStringLiteral("Planilha gravada em ") + arquivo);
}

void TFormSQL::BitBtn3Click()
{
    // Printing runs the query again, so the parameter dialog comes up once more and the paper
    // shows fresh data.
    if (!AtualizarClick())
        return;
    if (!RelSQL)
        RelSQL = std::make_unique<TRelSQL>();
    auto texto = [&](const char* campo) { return Relatorios->field(QLatin1String(campo)).asString().trimmed(); };
    std::vector<DefinicaoColuna> defs = DefinicoesDe(*Relatorios1);
    TRelSQL::Opcoes o;
    o.titulo = texto("RELATORIO");
    o.paisagem = texto("ORIENTACAO") == QLatin1String("1");
    o.zebra = texto("ZEBRA") == QLatin1String("1");
    o.numera = texto("ORDEM") == QLatin1String("1");
    o.linha = texto("LINHA") == QLatin1String("1");
    o.fonte = texto("FONTEDETALHE");
    o.tamanhoFonte = Relatorios->field(QStringLiteral("FONTEDETALHETAM")).asInteger();
    o.colunas = Relatorios->field(QStringLiteral("COLUNAS")).asInteger();
    o.textoRico = !texto("COMPONENTEFORM").isEmpty();
    // One column with a group total is enough to switch the option on. This reads defs before the
    // call to Prepara below moves it away.
    for (const DefinicaoColuna& d : defs)
        o.totalDoGrupo = o.totalDoGrupo || d.totalGrupo == QLatin1String("S");
    RelSQL->Parametros = Resumo;
    RelSQL->Prepara(*Consulta, std::move(defs), o);
    RelSQL->preview();
}

// The import of the measurement files bedside monitors export. A file belongs to one
// monitor (line 1), one day (line 3) and one attendance (line 5); line 7 names the
// columns, each later line is one instant. Each file is imported once per attendance.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include "consultation/xCtrlPaciente.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/BrFormat.h"
#include "platform/util/IniFile.h"
#include "platform/util/Windows1252.h"

namespace {
namespace WS_UNIDADE {

// The grid is not redrawn while the rows go in, and is redrawn at the end on every path.
class SemRedesenho {
public:
    explicit SemRedesenho(db::DataSet& ds) : ds_(ds) { ds_.disableControls(); }
    ~SemRedesenho() { ds_.enableControls(); }
    SemRedesenho(const SemRedesenho&) = delete;
    SemRedesenho& operator=(const SemRedesenho&) = delete;

private:
    db::DataSet& ds_;
};

// Characters `de` to `ate` (from 1) of a line, trimmed.
QString trechoLinha(const QString& linha, int de, int ate)
{
    return linha.mid(de - 1, ate - de + 1).trimmed();
}

QStringList linhasDoArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList linhas = util::fromWindows1252(f.readAll()).split(QLatin1Char('\n'));
    for (QString& l : linhas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // A final line break does not start one more line.
    if (!linhas.isEmpty() && linhas.constLast().isEmpty())
        linhas.removeLast();
    return linhas;
}

}  // namespace WS_UNIDADE
}  // namespace

QStringList TokensLinhaMonitor(const QString& linha)
{
    // Every character is read: a last value without a tab after it is still a value.
    QStringList tokens;
    QString atual;
    for (const QChar c : linha) {
        if (c == QLatin1Char('\t')) {
            tokens << atual;
            atual.clear();
        } else if (c != QLatin1Char(' ') && c != QLatin1Char('\r')) {
            atual += c;
        }
    }
    if (!atual.isEmpty())
        tokens << atual;
    return tokens;
}

QString TfrCtrlPaciente::PastaMonitorPadrao()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("monitor"));
}

void TfrCtrlPaciente::BitBtn1Click()
{
    using namespace WS_UNIDADE;
    const QString proposta = IniUser ? IniUser->readString(QStringLiteral("controle"), QStringLiteral("pasta"),
                                                           PastaMonitorPadrao())
                                     : PastaMonitorPadrao();
    const QString identificacao =
        IniUser ? IniUser->readString(QStringLiteral("controle"), QStringLiteral("id")) : QString();
    const QString local = ui::Dialogs::inputQuery(QStringLiteral("Local"), QStringLiteral("Pasta"), proposta)
                              .value_or(proposta);

    // The text names a folder, or a folder and a file mask.
    QString pasta = local;
    QString mascara = QStringLiteral("*");
    const QFileInfo info(local);
    if (!info.isDir()) {
        pasta = info.path();
        mascara = info.fileName();
    }
    const QStringList arquivos = QDir(pasta).entryList({mascara}, QDir::Files, QDir::Name);

    SemRedesenho semRedesenho(*CPSCONTROLEPAC);
    for (const QString& nome : arquivos)
        if (!importaArquivo(QDir(pasta).filePath(nome), identificacao))
            break;
}

// False when the import must stop (a file it cannot read as it claims to be).
bool TfrCtrlPaciente::importaArquivo(const QString& caminho, const QString& identificacao)
{
    using namespace WS_UNIDADE;
    const QString nome = QFileInfo(caminho).fileName();
    const QStringList linhas = linhasDoArquivo(caminho);
    if (linhas.size() < 7 || linhas.at(0) != identificacao)
        return true;

    const QString textoCPS = trechoLinha(linhas.at(4), 11, 30);
    bool ok = false;
    const qlonglong cps = textoCPS.toLongLong(&ok);
    if (!ok) {
        ui::Dialogs::error(QStringLiteral("'%1' não é um número inteiro válido").arg(textoCPS));
        return false;
    }
    if (cps != CODCPS) {
        ui::Dialogs::information(QStringLiteral("O Arquivo: ") + nome + QStringLiteral(" pertence a CPS: ") + textoCPS);
        return true;
    }
    // Every row of the attendance counts, whatever type the grid shows.
    const QVariant jaImportado = db::scalar(*CPSCONTROLEPAC->database(),
                                            QStringLiteral("SELECT COUNT(*) FROM CPSCONTROLEPAC WHERE CODIGOCPS = "
                                                           ":CODIGOCPS AND ARQUIVO = :ARQUIVO"),
                                            {{QStringLiteral("CODIGOCPS"), CODCPS}, {QStringLiteral("ARQUIVO"), nome}},
                                            CPSCONTROLEPAC->transaction());
    if (jaImportado.toInt() > 0) {
        ui::Dialogs::warning(QStringLiteral("Arquivo já importado: ") + nome);
        return true;
    }

    // The types by the name monitors give their columns.
    QHash<QString, QString> tipos;
    for (CONTROLEPAC->first(); !CONTROLEPAC->eof(); CONTROLEPAC->next()) {
        const QString resumo = CONTROLEPAC->field(QStringLiteral("RESUMO")).asString();
        if (!resumo.isEmpty() && !tipos.contains(resumo))
            tipos.insert(resumo, CONTROLEPAC->field(QStringLiteral("DESCRICAO")).asString());
    }
    const QString data = trechoLinha(linhas.at(2), 7, 26);
    const QStringList colunas = TokensLinhaMonitor(linhas.at(6));
    for (int i = 7; i < linhas.size(); ++i) {
        const QStringList valores = TokensLinhaMonitor(linhas.at(i));
        if (valores.isEmpty())
            continue;
        const QString momentoTexto = data + QLatin1Char(' ') + valores.at(0);
        for (int c = 1; c < valores.size() && c < colunas.size(); ++c) {
            const QString& valor = valores.at(c);
            const auto tipo = tipos.constFind(colunas.at(c));
            // "---" and an empty cell are instants the monitor did not measure.
            if (valor.isEmpty() || valor == QLatin1String("---") || tipo == tipos.constEnd())
                continue;
            const std::optional<QDateTime> momento = util::parseDateTime(momentoTexto);
            if (!momento) {
                ui::Dialogs::error(QStringLiteral("'%1' não é uma data e hora válida").arg(momentoTexto));
                return false;
            }
            const std::optional<double> numero = util::parseFloat(valor);
            if (!numero) {
                ui::Dialogs::error(QStringLiteral("'%1' não é um valor numérico válido").arg(valor));
                return false;
            }
            CPSCONTROLEPAC->append();
            CPSCONTROLEPAC->field(QStringLiteral("TIPO")).setValue(*tipo);
            CPSCONTROLEPAC->field(QStringLiteral("DATAHORA")).setValue(*momento);
            CPSCONTROLEPAC->field(QStringLiteral("VALOR")).setValue(*numero);
            CPSCONTROLEPAC->field(QStringLiteral("ARQUIVO")).setValue(nome);
            try {
                CPSCONTROLEPAC->post();
            } catch (...) {
                CPSCONTROLEPAC->cancel();
                throw;
            }
        }
    }
    ui::Dialogs::warning(QStringLiteral("Arquivo importado: ") + nome);
    return true;
}

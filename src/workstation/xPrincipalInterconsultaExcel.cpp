// The interconsultation list as a workbook: a header row and one row per request in the
// list's order, opened in the desktop's spreadsheet program. A row the spreadsheet refuses
// is reported and the others still go in; the closing message says whether any failed.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/xRotinasExternas.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/xlsx/Workbook.h"
#include "workstation/xPrincipal.h"

namespace {
namespace WS_UNIDADE {

const char* const kTitulos[] = {"ID",           "DATA",          "ATENDIMENTO", "NOME PACIENTE",
                                "SETOR",        "ESPECIALIDADE", "PROGRAMADO P/", "PROFISSIONAL SOLICITANTE",
                                "URGENTEE",     "REALIZADO EM",  "AVALIADO POR"};

// The row of the request under the cursor; the first cell refused ends the row with its reason.
QString escreveLinhaInterconsulta(xlsx::Sheet& folha, int linha, db::DataSet& d)
{
    const QString formatoData = QStringLiteral("yyyy-mm-dd");
    int coluna = 0;
    QString erro;
    auto texto = [&](const char* campo) {
        if (erro.isEmpty())
            erro = folha.writeText(linha, coluna, d.field(QString::fromLatin1(campo)).asString());
        ++coluna;
    };
    auto numero = [&](const char* campo) {
        const db::Field& f = d.field(QString::fromLatin1(campo));
        if (erro.isEmpty() && !f.isNull())
            erro = folha.writeNumber(linha, coluna, double(f.asLargeInt()));
        ++coluna;
    };
    auto data = [&](const char* campo) {
        const db::Field& f = d.field(QString::fromLatin1(campo));
        if (erro.isEmpty() && !f.isNull())
            erro = folha.writeDate(linha, coluna, QDateTime(f.asDateTime().date(), QTime(0, 0)), formatoData);
        ++coluna;
    };
    numero("A_NOTAMED");
    data("A_DATA1");
    numero("CODIGOCPS");
    texto("NOMEPACIENTE");
    texto("SETOR");
    texto("NOMEESPECIALIDADE");
    data("PROGRAMADO");
    texto("NOMEMEDICO");
    texto("URGENTE");
    data("DATACOLETA");
    texto("NOMEUSERCOLETA");
    return erro;
}

}  // namespace WS_UNIDADE
}  // namespace

void TPrincipal::ExportaInterconsultaExcel()
{
    using namespace WS_UNIDADE;
    db::DataSet& d = *Interconsulta;
    // Written first in a folder of this user alone, then handed to the opener of stored
    // documents, which gives it a name of its own in the program's private folder.
    QTemporaryDir pasta;
    if (!pasta.isValid()) {
        ui::Dialogs::error(QStringLiteral("Não foi possível criar a pasta temporária da planilha"));
        return;
    }
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("interconsultas.xlsx"));
    bool comErros = false;
    {
        xlsx::Workbook planilha(arquivo);
        // Named as the spreadsheet program of these workstations names a new workbook's sheet.
        xlsx::Sheet* folha = planilha.addSheet(QStringLiteral("Planilha1"));
        if (folha) {
            int coluna = 0;
            for (const char* titulo : kTitulos)
                folha->writeText(0, coluna++, QString::fromLatin1(titulo));
            int linha = 1;
            d.disableControls();
            try {
                for (d.first(); !d.eof(); d.next(), ++linha) {
                    QString erro;
                    try {
                        erro = escreveLinhaInterconsulta(*folha, linha, d);
                    } catch (const std::exception& e) {
                        erro = QString::fromUtf8(e.what());
                    }
                    if (!erro.isEmpty()) {
                        comErros = true;
                        ui::Dialogs::information(QStringLiteral("Erro: ") + erro);
                    }
                }
            } catch (...) {
                d.enableControls();
                throw;
            }
            d.enableControls();
        }
        const QString erro = planilha.close();
        if (!erro.isEmpty()) {
            ui::Dialogs::error(erro);
            return;
        }
    }
    QFile gravado(arquivo);
    if (!gravado.open(QIODevice::ReadOnly)) {
        ui::Dialogs::error(QStringLiteral("Não foi possível ler a planilha gerada ") + arquivo);
        return;
    }
    if (!AbreDocumentoGuardado(gravado.readAll(), QStringLiteral("XLSX"))) {
        ui::Dialogs::warning(QStringLiteral("Não foi possível abrir a planilha gerada."));
        return;
    }
    ui::Dialogs::information(comErros ? QStringLiteral("Excel gerado com erros.") : QStringLiteral("Excel gerado com sucesso."));
}

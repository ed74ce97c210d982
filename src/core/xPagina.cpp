/*
 * Sets a report's paper size from a named template. An empty name is replaced by the configured
 * one, an unknown name changes nothing, and the custom name takes its measures from the
 * configuration. The templates and the default configuration are function-local statics made on
 * first use; DefineConfigPaginas can supply another configuration.
 */
#include "core/xPagina.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/report/Report.h"
#include "platform/util/IniFile.h"

namespace {

std::function<util::IniFile&()>& leitorConfig()
{
    static std::function<util::IniFile&()> leitor;
    return leitor;
}

util::IniFile& config()
{
    if (leitorConfig())
        return leitorConfig()();
    // Made on first use, not at load time, because applicationDirPath needs the application object
    // to exist.
    static util::IniFile arquivo(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("config.ini")));
    return arquivo;
}

const QString kSecao = QStringLiteral("relatorios");
const QString kPersonalizado = QStringLiteral("PERSONALIZADO");

void ajusta(report::Report& relatorio, QString nome)
{
    if (nome.isEmpty())
        nome = config().readString(kSecao, QStringLiteral("pagina"));
    // The match is exact, letter case included: "a4" finds no template and the report keeps its
    // paper.
    const report::PageSetup* modelo = TPagina::instancia().modelo(nome);
    if (!modelo)
        return;
    // The template's own 210 x 297 is not used here; it only lets the name pass the check above.
    if (nome == kPersonalizado)
        relatorio.page.setCustomSize(config().readFloat(kSecao, QStringLiteral("paginalargura"), 210.0),
                                     config().readFloat(kSecao, QStringLiteral("paginaaltura"), 297.0));
    else
        relatorio.page.setPaper(modelo->paper());
}

}  // namespace

TPagina::TPagina()
{
    auto add = [this](const char* nome, report::Paper paper) {
        report::PageSetup p;
        if (paper == report::Paper::Custom)
            p.setCustomSize(210, 297);
        else
            p.setPaper(paper);
        modelos_.emplace(QString::fromLatin1(nome), p);
    };
    add("A4", report::Paper::A4);
    add("CARTA", report::Paper::Letter);
    add("OFICIO", report::Paper::Legal);
    add("PERSONALIZADO", report::Paper::Custom);
}

TPagina& TPagina::instancia()
{
    static TPagina pagina;
    return pagina;
}

const report::PageSetup* TPagina::modelo(const QString& nome) const
{
    const auto it = modelos_.find(nome);
    return it == modelos_.end() ? nullptr : &it->second;
}

// The reader returns a reference, so its IniFile must outlive the prints that use it.
void DefineConfigPaginas(std::function<util::IniFile&()> leitor) { leitorConfig() = std::move(leitor); }

void AjustaPaginaRelatorio(report::Report& relatorio, const QString& nomePagina)
{
    ajusta(relatorio, nomePagina);
    if (relatorio.title.isEmpty())
        relatorio.title = QStringLiteral("Relatório do TREVANO");
}

void AjustaPaginaRelatorio(report::Report& relatorio) { ajusta(relatorio, {}); }

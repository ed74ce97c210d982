// The paper of the prints: one page template per paper name ("A4", "CARTA", "OFICIO",
// "PERSONALIZADO"), held for the whole run, and the routine that sets a report's paper
// from a name or from config.ini [relatorios] "pagina".
#pragma once

#include <QString>
#include <functional>
#include <map>

#include "platform/report/PageSetup.h"

namespace report {
class Report;
}
namespace util {
class IniFile;
}

class TPagina {
public:
    // The templates, made on first use and kept until the program ends.
    static TPagina& instancia();

    // The template of a paper name; null for a name that has none.
    const report::PageSetup* modelo(const QString& nome) const;

private:
    TPagina();
    std::map<QString, report::PageSetup> modelos_;
};

// config.ini beside the program unless the start-up names another (tests do).
void DefineConfigPaginas(std::function<util::IniFile&()> config);

// Sets the report's paper from `nomePagina` (empty: config.ini [relatorios] "pagina"):
// "A4", "CARTA" and "OFICIO" take their template's size; "PERSONALIZADO" takes
// [relatorios] "paginalargura" x "paginaaltura" (210 x 297 mm when missing); any other
// name leaves the paper as it was. A report without title gets "Relatório do TREVANO".
void AjustaPaginaRelatorio(report::Report& relatorio, const QString& nomePagina);
// The second form, for the plan summary print: always the configured name, no title.
void AjustaPaginaRelatorio(report::Report& relatorio);

/*
 * Plugs the plan summary print into the program-wide hooks and keeps its single instance.
 * Installing the hooks does not build the print; the first request through ListaConvenio3 does.
 */
#include "reception/reports/xLigaListaConvenio.h"

#include <memory>

#include "core/xObrigatoriosConvenio.h"
#include "data/xDados.h"
#include "platform/db/Field.h"
#include "reception/reports/xListaConvenio3.h"

namespace {
namespace WS_UNIDADE {

std::unique_ptr<TListaConvenio3>& lista()
{
    static std::unique_ptr<TListaConvenio3> l;
    return l;
}

}  // namespace WS_UNIDADE
}  // namespace

TListaConvenio3& ListaConvenio3()
{
    if (!WS_UNIDADE::lista())
        WS_UNIDADE::lista() = std::make_unique<TListaConvenio3>();
    return *WS_UNIDADE::lista();
}

void LigaListaConvenio()
{
    FornecedorImpressaoListaConvenio() = [] {
        TListaConvenio3& l = ListaConvenio3();
        return ImpressaoListaConvenio{&l, l.qrmObrigatorio, [&l](int convenio) { l.DefineConvenio(convenio); }};
    };
    FornecedorConvenioDados() = [] { return Dados->Convenio; };
    // The plan's flag columns: KC... mark a field of the attendance, PC... one of the patient.
    MarcaCampoConvenio() = [](const db::Field& f) {
        // Upper-casing makes the prefix test ignore case; a column with neither prefix gives 0.
        const QString nome = f.fieldName().toUpper();
        return nome.startsWith(QLatin1String("KC")) ? 1 : nome.startsWith(QLatin1String("PC")) ? 2 : 0;
    };
}

void DestroiListaConvenio()
{
    // The hooks are cleared before the print is destroyed, because the closure handed out by the
    // first one holds a reference to it.
    FornecedorImpressaoListaConvenio() = nullptr;
    FornecedorConvenioDados() = nullptr;
    MarcaCampoConvenio() = nullptr;
    WS_UNIDADE::lista().reset();
}

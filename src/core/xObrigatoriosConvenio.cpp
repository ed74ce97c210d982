/*
 * Fills a memo with the names of a plan's required fields and previews the report that holds it.
 * The dataset, the print and the field marks come from three hooks kept in function-local statics,
 * which other modules assign before the print is asked for. The print moves the shared dataset to
 * the plan, reads its flags there and then puts the cursor back.
 */
#include "core/xObrigatoriosConvenio.h"

#include <stdexcept>

#include "platform/db/DataSet.h"
#include "platform/report/Memo.h"
#include "platform/report/Report.h"
#include "core/xPagina.h"

std::function<ImpressaoListaConvenio()>& FornecedorImpressaoListaConvenio()
{
    static std::function<ImpressaoListaConvenio()> f;
    return f;
}

std::function<db::DataSet*()>& FornecedorConvenioDados()
{
    static std::function<db::DataSet*()> f;
    return f;
}

std::function<int(const db::Field&)>& MarcaCampoConvenio()
{
    static std::function<int(const db::Field&)> f;
    return f;
}

namespace {

QString lista(db::DataSet& convenio, int marca)
{
    QString nomes;
    // Without a mark reader no field qualifies, so the line falls back to the default text instead
    // of calling an empty function.
    if (MarcaCampoConvenio())
        for (const auto& f : convenio.fields())
            if (MarcaCampoConvenio()(*f) == marca && f->asString() == QLatin1String("S"))
                nomes += f->fieldName() + QStringLiteral(", ");
    return nomes.isEmpty() ? QStringLiteral("Sem campos obrigatórios personalizados") : nomes;
}

// Puts the plan dataset back where it stood, also when the print fails.
class VoltaAoRegistro {
public:
    // A closed dataset has no row to return to, so the bookmark stays empty and the destructor
    // leaves the cursor alone.
    explicit VoltaAoRegistro(db::DataSet& ds) : ds_(ds), marca_(ds.active() ? ds.bookmark() : db::Bookmark{}) {}
    ~VoltaAoRegistro()
    {
        // An exception leaving a destructor would end the program, so a failed return to the row
        // is dropped.
        try {
            if (marca_ && ds_.active() && ds_.bookmarkValid(marca_))
                ds_.gotoBookmark(marca_);
        } catch (...) {
        }
    }

private:
    db::DataSet& ds_;
    db::Bookmark marca_;
};

}  // namespace

QStringList LinhasObrigatoriosConvenio(db::DataSet& convenio)
{
    return {QStringLiteral("CPS......: ") + lista(convenio, 1), QStringLiteral("Paciente.: ") + lista(convenio, 2)};
}

void ImprimeObrigatoriosConvenio(int codigoConvenio)
{
    db::DataSet* convenio = FornecedorConvenioDados() ? FornecedorConvenioDados()() : nullptr;
    const ImpressaoListaConvenio lista = FornecedorImpressaoListaConvenio() ? FornecedorImpressaoListaConvenio()() : ImpressaoListaConvenio{};
    if (!convenio || !lista.relatorio || !lista.qrmObrigatorio)
        throw std::logic_error("ImprimeObrigatoriosConvenio: plan dataset or plan summary print not installed");

    // Taken before open and locate move the cursor, and released when the function exits, after
    // the preview call.
    VoltaAoRegistro volta(*convenio);
    if (!convenio->active())
        convenio->open();
    // A plan that is not found leaves no row to read: both lists come out empty.
    const bool achou = convenio->locate(QStringLiteral("CONVENIO"), codigoConvenio);
    lista.qrmObrigatorio->lines = achou ? LinhasObrigatoriosConvenio(*convenio)
                                        : QStringList{QStringLiteral("CPS......: Sem campos obrigatórios personalizados"),
                                                      QStringLiteral("Paciente.: Sem campos obrigatórios personalizados")};
    if (lista.defineConvenio)
        lista.defineConvenio(codigoConvenio);
    AjustaPaginaRelatorio(*lista.relatorio);
    lista.relatorio->preview();
}

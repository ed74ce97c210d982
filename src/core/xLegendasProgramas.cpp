#include "core/xLegendasProgramas.h"

#include <vector>

namespace {

struct LegendaDoMenu {
    const char* legenda;
    std::vector<const char*> programas;
};

// The entry's own check comes first where it has one; then the rights its form asks.
const std::vector<LegendaDoMenu>& legendas()
{
    static const std::vector<LegendaDoMenu> lista = {
        {"Cadastro de Pacientes", {"Pacientes"}},
        {"Cadastro de Serviços", {"Cadastro de Serviços", "Cadastro de Procedimentos"}},
        {"Prontuário Eletivo/Emergência", {"Prontuário Médico"}},
        {"Comprovante de Prestação de Serviço  (CPS)", {"Comprovante de Prestação de Serviço  (CPS)", "Atendimentos Convênios"}},
        {"Agendamento de Consulta/Exames", {"Agendamento de Consulta/Exames", "Atendimentos Convênios"}},
    };
    return lista;
}

bool mesmo(const QString& a, const char* b)
{
    return a.trimmed().compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

QStringList ProgramasDaLegenda(const QString& legenda)
{
    for (const LegendaDoMenu& l : legendas())
        if (mesmo(legenda, l.legenda)) {
            QStringList r;
            for (const char* p : l.programas)
                r << QString::fromUtf8(p);
            return r;
        }
    return {};
}

QStringList LegendasDoPrograma(const QString& programa)
{
    QStringList r;
    for (const LegendaDoMenu& l : legendas())
        for (const char* p : l.programas)
            if (mesmo(programa, p) && !mesmo(programa, l.legenda))
                r << QString::fromUtf8(l.legenda);
    return r;
}

QStringList ProgramasComLegenda()
{
    QStringList r;
    for (const LegendaDoMenu& l : legendas())
        for (const char* p : l.programas)
            if (!r.contains(QString::fromUtf8(p)))
                r << QString::fromUtf8(p);
    return r;
}

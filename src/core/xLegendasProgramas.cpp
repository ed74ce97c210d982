/*
 * Maps menu captions to the programs whose rights they check, in both directions, and recognises
 * the names the rights check can receive. Two constant tables feed the functions: one pairs a
 * caption with its programs, the other lists further program and right names. The lookups compare
 * without regard to case or extra spacing, while the list builders merge the tables in a fixed
 * order without repeats. ProgramaConhecido rests on NomeConhecido, which searches the full list of
 * NomesConhecidos.
 */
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
    // Built on the first call and kept for the run. The texts are UTF-8, so they must go through
    // QString::fromUtf8 or the accented captions would not match.
    static const std::vector<LegendaDoMenu> lista = {
        {"Cadastro de Pacientes", {"Pacientes"}},
        {"Cadastro de Serviços", {"Cadastro de Serviços", "Cadastro de Procedimentos"}},
        {"Prontuário Eletivo/Emergência", {"Prontuário Médico"}},
        {"Comprovante de Prestação de Serviço  (CPS)", {"Comprovante de Prestação de Serviço  (CPS)", "Atendimentos Convênios"}},
        {"Agendamento de Consulta/Exames", {"Agendamento de Consulta/Exames", "Atendimentos Convênios"}},
        // The side bar's buttons, their lines joined by a space, with the desks they open.
        {"Eletivo Emergência", {"Prontuário Médico"}},
        {"Evolução", {"Evolução do Paciente"}},
        {"Exame de Intercorrência Interconsulta", {"Exames de Intercorrência"}},
    };
    return lista;
}

// A caption as typed: any run of spaces or line breaks as one space, any letter case.
bool mesmo(const QString& a, const char* b)
{
    // Both sides are normalised because stored names can hold double spaces: "Serviço  (CPS)" in
    // the table equals "serviço (cps)" as typed.
    return a.simplified().compare(QString::fromUtf8(b).simplified(), Qt::CaseInsensitive) == 0;
}

// The names the program asks the rights check about besides the captions above: its menu
// entries (main menus and the desks' own), and the named rights of the forms (kind "P").
const std::vector<const char*>& conhecidos()
{
    static const std::vector<const char*> lista = {
        // "Profissionais" and "Outros"
        "Prontuário Médico", "Prescrição", "Evolução do Paciente", "Exames de Intercorrência",
        "Seleção de Exames de Intercorrência", "Solicitação de Internamento/Prorrogação",
        "Boletim de Cirurgia e Anestesia", "Relatório de Alta", "Boletim Médico", "Visita Intensivista não Platonista",
        "Ficha de Notificação Corona Vírus", "Consulta Anestesista", "Laudo de Autorização de Procedimento",
        "Cadastro de Questionários", "Recursos Fisioterápicos", "Marcação de Cirúrgias", "Cadastro de CID-10",
        "Prescrição Modelo", "Horários Padrões da Prescrição", "Dispositivos", "Agência Transfusional",
        "Pacientes", "Cadastro Profissional", "Filtro de Data", "AvisoCCIH",
        "Relatório Rota sepse", "Curativos", "Prevenção Lesão de Pele", "Consumo por Paciente",
        "Comprovante de Prestação de Serviço  (CPS)", "SQL Builder", "Agendamento de Consulta/Exames",
        "Relatório de Ocorrência", "Cadastro de Serviços", "Cadastro de Procedimentos", "Cadastro de Convênios",
        "Consulta ao BrasIndice", "Nota de Debito", "Pedido de Produtos", "Controle de Autorizações/Solicitações Médicas",
        "Impressão de Formulário de Convênio", "Ocupação de Leitos", "Dados da Empresa", "Mapa do Centro Cirurgico",
        "Atendimentos Convênios", "Resultado de Exames", "Termo de Consentimento Esclarecido", "Sintese de Transferência",
        "Impressão de Envelope", "Listagem de Tabela AMB", "Listagem de Atendimentos",
        // the forms' named rights
        "Alterar e Excluir Recibo Controlado", "Auditoria da Conta", "Bloquear Dados Fixo do Paciente",
        "Exibir Extrato do Paciente", "Imprimir Conta a Preço de Custo", "Informar pagamento do médico no ato",
        "Lançar Pacote na Conta", "Modifica Estudos do PACS", "Modificar Contas Fechadas",
        "Não Deletar itens de Cobrança do CPS", "Permitir Colocar Status da CPS para Perda",
        "Reassociação de Marcação/CPS", "Não mostrar Coluna Valor no Amb/Emerg.", "Cobranças Especiais MatMed",
        "Recuperar Tratamento", "Não Editar MatMedOpme marcaçãocir", "Não Excluir MatMedOpme da marcacir",
        "Não Desbloquear Agenda de Marcação", "Modifica Estado Marcação", "Exibir Prontuário do Paciente na Marcação",
        "Colocar Guia de Pendente para Normal", "Deletar Controle de Pendências do Atendimento",
        "Lançamento de Conta de Internamento", "Ocultar ABA de Medicação", "Classificação de Faturas",
        "Atendimento Redoda", "Mostrar Prontuário na CPS", "Bloquear Cobrar \"S/N\"",
        "Bloquear Desconto na conta AMB/EMG", "Bloquear MatMed na conta AMB/EMG", "Bloquear MatMed na conta INT",
    };
    return lista;
}

}  // namespace

QStringList ProgramasDaLegenda(const QString& legenda)
{
    // The first matching caption decides: "cadastro de serviços" gives "Cadastro de Serviços" and
    // "Cadastro de Procedimentos", in table order.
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
    // A caption equal to the program's own name is left out: "Atendimentos Convênios" gives the
    // CPS and the scheduling captions, while "Cadastro de Serviços" gives none.
    QStringList r;
    for (const LegendaDoMenu& l : legendas())
        for (const char* p : l.programas)
            if (mesmo(programa, p) && !mesmo(programa, l.legenda))
                r << QString::fromUtf8(l.legenda);
    return r;
}

QStringList ProgramasComLegenda()
{
    // A program can stand under several captions, as "Prontuário Médico" does, and is listed once,
    // at its first place.
    QStringList r;
    for (const LegendaDoMenu& l : legendas())
        for (const char* p : l.programas)
            if (!r.contains(QString::fromUtf8(p)))
                r << QString::fromUtf8(p);
    // The second table repeats names of the first, such as "Pacientes", so those already present
    // are skipped and the rest follow in their own order.
    for (const char* p : conhecidos())
        if (!r.contains(QString::fromUtf8(p), Qt::CaseInsensitive))
            r << QString::fromUtf8(p);
    return r;
}

QString NomeConhecido(const QString& nome)
{
    // The answer is the stored spelling, double spaces included, not the caller's. The list is
    // rebuilt for each call, so a loop over many names repeats that work.
    for (const QString& n : NomesConhecidos())
        if (mesmo(nome, n.toUtf8().constData()))
            return n;
    return {};
}

bool ProgramaConhecido(const QString& nome)
{
    // No stored name is empty, so an empty answer can only mean no match.
    return !NomeConhecido(nome).isEmpty();
}

QStringList NomesConhecidos()
{
    QStringList r = ProgramasComLegenda();
    // Captions that are also program names, such as "Agendamento de Consulta/Exames", are already
    // in the list and are not added twice.
    for (const LegendaDoMenu& l : legendas())
        if (!r.contains(QString::fromUtf8(l.legenda), Qt::CaseInsensitive))
            r << QString::fromUtf8(l.legenda);
    return r;
}

// What the prescription prints read beside their datasets: the prescriber's stamp, the
// next appointment, the company's address line.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

class TDados;

namespace impresso {

struct Prescritor {
    QString nome;            // the nickname when the plan asks for it
    QString tipoConselho;
    QString conselho;        // A_CREMEB
    QString ufConselho;
    QString titulo;
    QString especialidade;
    bool achado = false;
};

// MEDICOS `codigo`; `apelido` prints the nickname in place of the name.
Prescritor buscaPrescritor(TDados& dados, int codigo, bool apelido);

// The plan of CPS1 asks for the nickname (FROMCONVENIO 23).
bool convenioPedeApelido(TDados& dados);

// The council line from its parts and separators; empty when a part is empty.
QString linhaConselho(const QString& tipo, const QString& sep1, const QString& numero, const QString& sep2,
                      const QString& uf);

// "Retorno marcado para dddd dd/mm/yyyy às hh:nn" for the patient's first booking with the
// professional on a day after `depois`; empty when there is none.
QString linhaRetorno(TDados& dados, int codigopac, int medico, const QDate& depois);

// ENDERECO, NUMERO - BAIRRO of the current company.
QString linhaEnderecoEmpresa(TDados& dados);

// The logged user's professional (Vendedor.MEDICO), 0 when none.
int medicoDoUsuario(TDados& dados);

// The stamp of a prescription over the attendance's items: the user's own professional
// on an attendance of type 3, else the attendance's responsible one (CPS1.MEDRESP).
int medicoDoCarimbo(TDados& dados);

// The author a document prints under: its own A_MEDICOS, else the user's professional,
// else the attendance's responsible one.
int autorDoImpresso(TDados& dados, int medicoDoDocumento);

// The company's heading lines as the prescription lists print them ("CNPJ: ",
// "Endereço: ", "Cidade..: ", "Telefone: ", "E-mail..: ").
struct LinhasEmpresa {
    QString razao, cnpj, endereco, cidade, telefone, email;
};
LinhasEmpresa linhasEmpresa(TDados& dados);

// A whole-number setting; nothing when empty or not a number, so the print goes on
// with its own size.
std::optional<int> numeroDoAjuste(const QString& valor);

}  // namespace impresso

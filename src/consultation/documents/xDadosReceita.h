// What the prescription prints read beside their datasets: the prescriber's stamp, the
// next appointment, the company's address line.
#pragma once

#include <QDate>
#include <QString>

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

}  // namespace impresso

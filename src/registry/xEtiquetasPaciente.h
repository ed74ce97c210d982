// The three raw labels of the patient registry as the text each print job carries.
// Every value is cleaned of the layout's command characters before it is placed; the
// texts around the values are the layouts' own. Lines end with CR LF.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

// What the labels print of one patient, as the registry reads it.
struct DadosEtiquetaPaciente {
    QString codigopac, nome, endereco, bairro, cidade, uf, cep, nasc, identidade, pai, mae, naturalidade;
    QString data1;                 // registration date, "dd/mm/yyyy"
    QString sexo, segurado, matricula, convenio;   // convenio: the plan's name
    int idade = 0;                 // whole years
    QString empresa;               // the company's legal name
};

namespace EtiquetasPaciente {

// "Etiqueta 2": the patient's address block ("simples") or the name and date under the
// company's name (any other layout). `hoje` as "dd/mm/yyyy".
QString Etiqueta2(const DadosEtiquetaPaciente& p, bool simples, const QString& hoje);
// "Etiqueta ": two identical copies, condensed and normal print switched by the
// characters 15 and 18.
QString EtiquetaConvenio(const DadosEtiquetaPaciente& p);
// "Etiqueta SUS": one ZPL label, the key as a Code 39 bar code.
QString EtiquetaSUS(const QString& codigopac, const QString& nome, const QString& matricula, const QString& mae,
                    const QString& nasc, const QString& sexo);

}  // namespace EtiquetasPaciente

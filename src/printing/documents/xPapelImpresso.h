// What the settings decide for the print of one document: its paper, whether the company
// header prints and the band heights that follow from the workstation's user.ini.
#pragma once

#include <QString>

namespace impresso {

enum class Papel { A4, A5 };

// The document's PAPEL when set ("A4" gives A4, any other value A5); else the
// workstation's `papelreceita` "A4" gives A4 unless the parameter PapelReceita is "A5";
// anything else gives A5.
Papel papelDoImpresso(const QString& papelDocumento, const QString& papelreceita, const QString& PapelReceita);

// The desk's choice: the document's PAPEL when set ("A4" A4, anything else A5); else,
// unless `papelreceita` is "A4", the "Papel A4" box; else A4 unless PapelReceita is
// "A5", when the box decides again.
Papel papelDaMesa(const QString& papelDocumento, const QString& papelreceita, const QString& PapelReceita,
                  bool caixaA4);

// The document's CABECALHO when set (anything but "N" prints the header); else
// `imprimetituloreceita` (anything but "NAO" prints it).
bool imprimeCabecalho(const QString& cabecalho, const QString& imprimetituloreceita);

// "NAO" or "SIM" whatever the letter case.
bool ehNao(const QString& valor);
bool ehSim(const QString& valor);

// The relatorios settings of user.ini the document prints read.
struct AjustesRelatorio {
    QString papelreceita;
    // A workstation that never chose prints the hospital's heading: a prescription names
    // who issues it. Pre-printed paper is set to "NAO".
    QString imprimetituloreceita = QStringLiteral("SIM");
    int mgsupreceita = 0;
    int mgesqreceita = 0;
    QString nomepacientereceita;
    QString rodapedatareceita;
    int rodapealtura = 147;
    QString assinaturaembaixo;
    QString impressos;
    QString contornopac = QStringLiteral("0");
};
AjustesRelatorio lerAjustesRelatorio();

}  // namespace impresso

/*
 * Supplies a visitors' notice as an HTML fragment, so it needs a control that renders rich text;
 * drawn as plain text, the tags would show.
 */
#include "inpatient/admission/xTextosAvisos.h"

QString TextoAosVisitantes3()
{
    // The br tags fix the short lines by hand, while line breaks in the source add nothing. Where
    // a rule is split between literals, as in "UTI conforme " and "orientação", the trailing space
    // keeps the words apart.
    return QStringLiteral(
        "<p align=\"center\"><b>AOS VISITANTES</b></p>"
        "<p>1 - Respeite o horário<br>de visitas estabelecido<br>pelo hospital.</p>"
        "<p>2 - Não é permitida a visita<br>quando houver restrição<br>médica ou da enfermagem.</p>"
        "<p>3 - Durante a visita<br>mantenha a calma e<br>fale em voz baixa.</p>"
        "<p>4 - Não permaneça<br>nos corredores.</p>"
        "<p>5 - Não visite o paciente<br>se estiver gripado ou com<br>doença transmissível.</p>"
        "<p>6 - Não sente nem se deite<br>no leito do paciente.</p>"
        "<p>7 - Horário de visitas:<br>Enfermarias e Apartamentos<br>das 15:00 às 17h;<br>UTI conforme "
        "orientação<br>da unidade.</p>"
        "<p>8 - Número de visitantes:<br>até 3 (três) por paciente<br>nas enfermarias e 2 (dois)<br>na UTI; "
        "não é permitida<br>a entrada de menores<br>de 12 anos.</p>"
        "<p>9 - É proibido fumar,<br>trazer bebidas alcoólicas,<br>alimentos, flores ou plantas.</p>"
        "<p>10 - O hospital não se<br>responsabiliza por objetos<br>de valor ou pertences<br>deixados com o "
        "paciente.</p>"
        "<p>O Serviço Social atende<br>de segunda a sexta-feira,<br>das 8h às 17h.</p>");
}

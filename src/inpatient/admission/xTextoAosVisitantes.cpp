/*
 * Supplies the notice to visitors as one HTML string: a centred heading, ten numbered rules and
 * the hours of the social service.
 */
#include "inpatient/admission/xTextosAvisos.h"

QString TextoAosVisitantes()
{
    // The adjacent pieces join into a single literal with nothing between them, so a sentence that
    // continues on the next line needs its trailing space. The rule numbers are typed into the
    // paragraphs, so inserting or removing a rule means renumbering those after it.
    return QStringLiteral(
        "<p align=\"center\"><b>AOS VISITANTES</b></p>"
        "<p>1 - Respeite o horário de visitas estabelecido pelo hospital.</p>"
        "<p>2 - Não é permitida a visita ao paciente quando houver restrição médica ou da enfermagem.</p>"
        "<p>3 - Durante a visita mantenha a calma, fale em voz baixa e evite conversas que possam "
        "preocupar o paciente.</p>"
        "<p>4 - Não permaneça nos corredores; aguarde sua vez na recepção.</p>"
        "<p>5 - Não visite o paciente se estiver gripado, resfriado ou com qualquer doença "
        "transmissível.</p>"
        "<p>6 - Não sente nem se deite no leito do paciente.</p>"
        "<p>7 - Horário de visitas: Enfermarias e Apartamentos das 14:30 às 18h; UTI conforme "
        "orientação da unidade.</p>"
        "<p>8 - Número de visitantes: até 6 (seis) por paciente nas enfermarias, um de cada vez, e "
        "2 (dois) na UTI; não é permitida a entrada de menores de 12 anos.</p>"
        "<p>9 - É proibido fumar, trazer bebidas alcoólicas, alimentos, flores ou plantas para dentro "
        "do hospital.</p>"
        "<p>10 - O hospital não se responsabiliza por objetos de valor, dinheiro ou pertences deixados "
        "com o paciente.</p>"
        "<p>O Serviço Social atende de segunda a sexta-feira, das 8h às 17h.</p>");
}

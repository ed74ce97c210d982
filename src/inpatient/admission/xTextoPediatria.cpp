/*
 * Supplies the paediatric companions' notice as HTML paragraphs without forced line breaks, so
 * each one wraps to the width it is given.
 */
#include "inpatient/admission/xTextosAvisos.h"

QString TextoPediatria()
{
    // The Social Service hours, 8h to 17h from Monday to Friday, also close TextoAosVisitantes3
    // and have to be changed in both places. The 20 hour limit for changing companions is likewise
    // repeated in TextoAosVisitantes1 and TextoAosVisitantes2.
    return QStringLiteral(
        "<p align=\"center\"><b>NORMAS PARA ACOMPANHAMENTO EM PEDIATRIA</b></p>"
        "<p>Conforme o Estatuto da Criança e do Adolescente, a criança e o adolescente internados têm "
        "direito à permanência em tempo integral de um dos pais ou responsável.</p>"
        "<p>1 - É permitido um acompanhante por criança, maior de 18 anos.</p>"
        "<p>2 - A troca de acompanhante deve ser feita até as 20 horas, na presença da enfermagem.</p>"
        "<p>3 - O acompanhante deve permanecer junto à criança e comunicar à enfermagem sempre que "
        "precisar se ausentar.</p>"
        "<p>4 - Não é permitido deitar-se no leito da criança.</p>"
        "<p>5 - Não ofereça alimentos, bebidas ou medicamentos à criança sem orientação da equipe.</p>"
        "<p>6 - Mantenha as grades do leito levantadas.</p>"
        "<p>7 - Colabore com o silêncio e a limpeza da unidade.</p>"
        "<p>8 - É proibido fumar nas dependências do hospital.</p>"
        "<p>9 - Brinquedos e objetos pessoais devem ser autorizados pela enfermagem.</p>"
        "<p>10 - Informações sobre o estado da criança são dadas pelo médico assistente.</p>"
        "<p>O Serviço Social atende de segunda a sexta-feira, das 8h às 17h.</p>"
        "<p align=\"right\">As Assistentes Sociais</p>");
}

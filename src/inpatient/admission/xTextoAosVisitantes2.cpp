/*
 * Supplies a longer notice as plain text in which each rule is a single line, however long, so
 * wrapping is left to whatever draws it.
 */
#include "inpatient/admission/xTextosAvisos.h"

// Hours, ages and limits are written into the sentences, and several also stand in
// TextoAosVisitantes1. A change to the 15 to 16 visiting hours, for example, has to be made in
// both texts.
QString TextoAosVisitantes2()
{
    // Adjacent literals are joined with nothing between them. Rules 01, 06 and 20 use two literals
    // and one \n, so the trailing space in the first half is what keeps the words apart. The dots
    // in rule 22 leave room to write in the number.
    return QStringLiteral(
        "01 - Na internação, o paciente ou seu responsável fornecerá à recepção todos os dados de "
        "identificação solicitados.\n"
        "02 - Traga somente os objetos de uso pessoal indispensáveis à sua estadia.\n"
        "03 - O hospital não se responsabiliza por dinheiro, jóias e objetos de valor.\n"
        "04 - É proibido fumar em qualquer dependência do hospital.\n"
        "05 - Alimentos e bebidas só podem entrar com autorização do Serviço de Nutrição.\n"
        "06 - Têm direito a acompanhante os menores de 18 anos, os maiores de 60 anos e os pacientes "
        "com autorização do médico ou da enfermagem.\n"
        "07 - É permitido um acompanhante por paciente.\n"
        "08 - A troca de acompanhante deve ser feita até as 20 horas.\n"
        "09 - O acompanhante deve permanecer junto ao paciente e colaborar com o silêncio.\n"
        "10 - O acompanhante não pode deitar-se no leito do paciente.\n"
        "11 - As refeições do acompanhante seguem as normas do Serviço de Nutrição.\n"
        "12 - Horário de visitas: das 15 às 16 horas.\n"
        "13 - É permitido um visitante por vez junto ao paciente.\n"
        "14 - Não é permitida a visita de menores de 12 anos.\n"
        "15 - Pessoas gripadas ou com doenças transmissíveis não devem fazer visitas.\n"
        "16 - Informações sobre o estado do paciente são dadas pelo médico assistente.\n"
        "17 - Informações por telefone: das 8 às 18 horas.\n"
        "18 - Sugestões e reclamações devem ser dirigidas ao Serviço Social.\n"
        "19 - A entrada de visitantes e acompanhantes é feita somente pela portaria principal.\n"
        "20 - Visitantes e acompanhantes devem usar o crachá de identificação durante toda a "
        "permanência e devolvê-lo na saída.\n"
        "21 - Não é permitido o uso de aparelhos sonoros que incomodem os demais pacientes.\n"
        "22 - Este Apto/Qto/Enf. Recebe ligações diretas pelo número:........................................\n"
        "\n"
        "A DIREÇÃO");
}

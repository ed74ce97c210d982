// The typed binding of the TISS 3.03.02 eligibility web service: the request
// pedidoElegibilidadeWS, the reply respostaElegibilidadeWS, their header and the fault,
// written and read over platform/xml. An optional member is left out of the request until
// it is set (std::optional); set to an empty text it is written empty. The XML-signature
// block both messages may carry is kept as the raw XML of its element. Nothing in the
// program calls the service: this is its data contract, registered at start-up.
#pragma once

#include "platform/xml/XmlDocument.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <stdexcept>
#include <vector>

namespace tissElegibilidade {

// The enumerators carry no explicit numbers, so their integer values follow their order here and
// shift if one is inserted. Exchange a value through texto and deTexto rather than as an integer.
// Requests and replies share this one type, and a fresh identificacaoTransacao starts at
// VERIFICA_ELEGIBILIDADE.
enum class dm_tipoTransacao {
    ENVIO_LOTE_GUIAS, ENVIO_ANEXO, SOLIC_DEMONSTRATIVO_RETORNO, SOLIC_STATUS_PROTOCOLO, SOLICITACAO_PROCEDIMENTOS,
    SOLICITA_STATUS_AUTORIZACAO, VERIFICA_ELEGIBILIDADE, CANCELA_GUIA, COMUNICACAO_BENEFICIARIO, RECURSO_GLOSA,
    SOLIC_STATUS_RECURSO_GLOSA, PROTOCOLO_RECEBIMENTO, PROTOCOLO_RECEBIMENTO_ANEXO, RECEBIMENTO_RECURSO_GLOSA,
    DEMONSTRATIVO_ANALISE_CONTA, DEMONSTRATIVO_PAGAMENTO, DEMONSTRATIVO_ODONTOLOGIA, SITUACAO_PROTOCOLO,
    RESPOSTA_SOLICITACAO, AUTORIZACAO_ODONTOLOGIA, STATUS_AUTORIZACAO, SITUACAO_ELEGIBILIDADE, CANCELAMENTO_GUIA_RECIBO,
    RECIBO_COMUNICACAO, RESPOSTA_RECURSO_GLOSA
};
// S is the zero value, so a zero-initialised dm_simNao reads as S. ct_elegibilidadeRecibo sets its
// own starting value to N instead of relying on that.
enum class dm_simNao { S, N };
// An identifier can neither begin with a digit nor contain a dot, which is why the names have
// underscores. The enumerator name is therefore not the version text; take that from texto.
enum class dm_versao { _3_03_01, _3_03_02 };
// The reasons a tissFaultWS can carry. The first enumerator has the value 0, so a zero-initialised
// variable already names a real fault and cannot stand for "no fault".
enum class st_tissFault {
    DestinatarioInvalido, RemetenteInvalido, LoginInvalido, VersaoInvalida, HashInvalido, SchemaInvalido,
    ErroInesperadoServidor
};
// The 609 denial and refusal codes of the 3.03.02 terminology; each value is its code.
enum class dm_tipoGlosa {
    // The codes have gaps: 1025 is followed by 1101, 3098 by 3100 and 3155 by 5001. Counting from
    // the first value to the last would pass through numbers that have no enumerator, and
    // static_cast from an int accepts them without complaint. Walk codigosGlosa for the valid
    // codes, and use deTexto to check one that arrives as text. Zero is not a code either, so "no
    // code" has to be expressed with std::optional.
    _1001 = 1001, _1002 = 1002, _1003 = 1003, _1004 = 1004, _1005 = 1005, _1006 = 1006, _1007 = 1007, _1008 = 1008,
    _1009 = 1009, _1010 = 1010, _1011 = 1011, _1012 = 1012, _1013 = 1013, _1014 = 1014, _1015 = 1015, _1016 = 1016,
    _1017 = 1017, _1018 = 1018, _1019 = 1019, _1020 = 1020, _1021 = 1021, _1022 = 1022, _1023 = 1023, _1024 = 1024,
    _1025 = 1025, _1101 = 1101, _1102 = 1102, _1103 = 1103, _1104 = 1104, _1201 = 1201, _1202 = 1202, _1203 = 1203,
    _1204 = 1204, _1205 = 1205, _1206 = 1206, _1207 = 1207, _1208 = 1208, _1209 = 1209, _1210 = 1210, _1211 = 1211,
    _1212 = 1212, _1213 = 1213, _1214 = 1214, _1215 = 1215, _1216 = 1216, _1217 = 1217, _1218 = 1218, _1301 = 1301,
    _1302 = 1302, _1303 = 1303, _1304 = 1304, _1305 = 1305, _1306 = 1306, _1307 = 1307, _1308 = 1308, _1309 = 1309,
    _1310 = 1310, _1311 = 1311, _1312 = 1312, _1313 = 1313, _1314 = 1314, _1315 = 1315, _1316 = 1316, _1317 = 1317,
    _1318 = 1318, _1319 = 1319, _1320 = 1320, _1321 = 1321, _1322 = 1322, _1323 = 1323, _1401 = 1401, _1402 = 1402,
    _1403 = 1403, _1404 = 1404, _1405 = 1405, _1406 = 1406, _1407 = 1407, _1408 = 1408, _1409 = 1409, _1410 = 1410,
    _1411 = 1411, _1412 = 1412, _1413 = 1413, _1414 = 1414, _1415 = 1415, _1416 = 1416, _1417 = 1417, _1418 = 1418,
    _1419 = 1419, _1420 = 1420, _1421 = 1421, _1422 = 1422, _1423 = 1423, _1424 = 1424, _1425 = 1425, _1426 = 1426,
    _1427 = 1427, _1428 = 1428, _1429 = 1429, _1430 = 1430, _1431 = 1431, _1432 = 1432, _1433 = 1433, _1434 = 1434,
    _1435 = 1435, _1436 = 1436, _1437 = 1437, _1438 = 1438, _1501 = 1501, _1502 = 1502, _1503 = 1503, _1504 = 1504,
    _1505 = 1505, _1506 = 1506, _1507 = 1507, _1508 = 1508, _1509 = 1509, _1601 = 1601, _1602 = 1602, _1603 = 1603,
    _1604 = 1604, _1605 = 1605, _1606 = 1606, _1607 = 1607, _1608 = 1608, _1609 = 1609, _1610 = 1610, _1611 = 1611,
    _1612 = 1612, _1613 = 1613, _1614 = 1614, _1615 = 1615, _1701 = 1701, _1702 = 1702, _1703 = 1703, _1704 = 1704,
    _1705 = 1705, _1706 = 1706, _1707 = 1707, _1708 = 1708, _1709 = 1709, _1710 = 1710, _1711 = 1711, _1712 = 1712,
    _1713 = 1713, _1714 = 1714, _1715 = 1715, _1716 = 1716, _1717 = 1717, _1718 = 1718, _1719 = 1719, _1720 = 1720,
    _1721 = 1721, _1722 = 1722, _1723 = 1723, _1724 = 1724, _1725 = 1725, _1726 = 1726, _1727 = 1727, _1728 = 1728,
    _1729 = 1729, _1730 = 1730, _1731 = 1731, _1732 = 1732, _1733 = 1733, _1734 = 1734, _1735 = 1735, _1736 = 1736,
    _1737 = 1737, _1738 = 1738, _1739 = 1739, _1740 = 1740, _1741 = 1741, _1742 = 1742, _1743 = 1743, _1744 = 1744,
    _1745 = 1745, _1746 = 1746, _1747 = 1747, _1748 = 1748, _1749 = 1749, _1801 = 1801, _1802 = 1802, _1803 = 1803,
    _1804 = 1804, _1805 = 1805, _1806 = 1806, _1807 = 1807, _1808 = 1808, _1809 = 1809, _1810 = 1810, _1811 = 1811,
    _1812 = 1812, _1813 = 1813, _1814 = 1814, _1815 = 1815, _1816 = 1816, _1817 = 1817, _1818 = 1818, _1819 = 1819,
    _1820 = 1820, _1821 = 1821, _1822 = 1822, _1823 = 1823, _1824 = 1824, _1825 = 1825, _1826 = 1826, _1827 = 1827,
    _1828 = 1828, _1829 = 1829, _1830 = 1830, _1831 = 1831, _1832 = 1832, _1833 = 1833, _1834 = 1834, _1835 = 1835,
    _1836 = 1836, _1837 = 1837, _1838 = 1838, _1839 = 1839, _1840 = 1840, _1901 = 1901, _1902 = 1902, _1903 = 1903,
    _1904 = 1904, _1905 = 1905, _1906 = 1906, _1907 = 1907, _1908 = 1908, _1909 = 1909, _1910 = 1910, _1911 = 1911,
    _1912 = 1912, _1913 = 1913, _1914 = 1914, _1915 = 1915, _1916 = 1916, _1917 = 1917, _1918 = 1918, _2001 = 2001,
    _2002 = 2002, _2003 = 2003, _2004 = 2004, _2005 = 2005, _2006 = 2006, _2007 = 2007, _2008 = 2008, _2009 = 2009,
    _2010 = 2010, _2011 = 2011, _2012 = 2012, _2013 = 2013, _2014 = 2014, _2015 = 2015, _2101 = 2101, _2102 = 2102,
    _2103 = 2103, _2104 = 2104, _2105 = 2105, _2106 = 2106, _2107 = 2107, _2108 = 2108, _2109 = 2109, _2110 = 2110,
    _2111 = 2111, _2112 = 2112, _2113 = 2113, _2114 = 2114, _2115 = 2115, _2201 = 2201, _2202 = 2202, _2203 = 2203,
    _2204 = 2204, _2205 = 2205, _2206 = 2206, _2207 = 2207, _2208 = 2208, _2209 = 2209, _2210 = 2210, _2211 = 2211,
    _2212 = 2212, _2213 = 2213, _2301 = 2301, _2302 = 2302, _2303 = 2303, _2304 = 2304, _2305 = 2305, _2306 = 2306,
    _2307 = 2307, _2308 = 2308, _2309 = 2309, _2310 = 2310, _2401 = 2401, _2402 = 2402, _2403 = 2403, _2404 = 2404,
    _2405 = 2405, _2406 = 2406, _2407 = 2407, _2408 = 2408, _2409 = 2409, _2410 = 2410, _2411 = 2411, _2412 = 2412,
    _2413 = 2413, _2414 = 2414, _2415 = 2415, _2416 = 2416, _2417 = 2417, _2418 = 2418, _2419 = 2419, _2420 = 2420,
    _2421 = 2421, _2422 = 2422, _2423 = 2423, _2424 = 2424, _2501 = 2501, _2502 = 2502, _2503 = 2503, _2504 = 2504,
    _2505 = 2505, _2506 = 2506, _2507 = 2507, _2508 = 2508, _2509 = 2509, _2510 = 2510, _2511 = 2511, _2512 = 2512,
    _2513 = 2513, _2514 = 2514, _2515 = 2515, _2516 = 2516, _2601 = 2601, _2602 = 2602, _2603 = 2603, _2604 = 2604,
    _2605 = 2605, _2606 = 2606, _2607 = 2607, _2608 = 2608, _2609 = 2609, _2610 = 2610, _2611 = 2611, _2612 = 2612,
    _2613 = 2613, _2614 = 2614, _2701 = 2701, _2702 = 2702, _2703 = 2703, _2704 = 2704, _2705 = 2705, _2706 = 2706,
    _2707 = 2707, _2708 = 2708, _2709 = 2709, _2710 = 2710, _2711 = 2711, _2712 = 2712, _2713 = 2713, _2714 = 2714,
    _2715 = 2715, _2716 = 2716, _2717 = 2717, _2718 = 2718, _2801 = 2801, _2802 = 2802, _2803 = 2803, _2804 = 2804,
    _2805 = 2805, _2806 = 2806, _2807 = 2807, _2808 = 2808, _2809 = 2809, _2810 = 2810, _2811 = 2811, _2812 = 2812,
    _2813 = 2813, _2814 = 2814, _2815 = 2815, _2816 = 2816, _2817 = 2817, _2818 = 2818, _2819 = 2819, _2820 = 2820,
    _2821 = 2821, _2822 = 2822, _2901 = 2901, _2902 = 2902, _2903 = 2903, _2904 = 2904, _2905 = 2905, _2906 = 2906,
    _2907 = 2907, _2908 = 2908, _2909 = 2909, _3001 = 3001, _3002 = 3002, _3003 = 3003, _3004 = 3004, _3005 = 3005,
    _3006 = 3006, _3007 = 3007, _3008 = 3008, _3009 = 3009, _3010 = 3010, _3011 = 3011, _3012 = 3012, _3013 = 3013,
    _3014 = 3014, _3015 = 3015, _3016 = 3016, _3017 = 3017, _3018 = 3018, _3019 = 3019, _3020 = 3020, _3021 = 3021,
    _3022 = 3022, _3023 = 3023, _3024 = 3024, _3025 = 3025, _3026 = 3026, _3027 = 3027, _3028 = 3028, _3029 = 3029,
    _3030 = 3030, _3031 = 3031, _3032 = 3032, _3033 = 3033, _3034 = 3034, _3035 = 3035, _3036 = 3036, _3037 = 3037,
    _3038 = 3038, _3039 = 3039, _3040 = 3040, _3041 = 3041, _3042 = 3042, _3043 = 3043, _3044 = 3044, _3045 = 3045,
    _3046 = 3046, _3047 = 3047, _3048 = 3048, _3049 = 3049, _3050 = 3050, _3051 = 3051, _3052 = 3052, _3053 = 3053,
    _3054 = 3054, _3055 = 3055, _3056 = 3056, _3057 = 3057, _3058 = 3058, _3059 = 3059, _3060 = 3060, _3061 = 3061,
    _3062 = 3062, _3063 = 3063, _3064 = 3064, _3065 = 3065, _3066 = 3066, _3067 = 3067, _3068 = 3068, _3069 = 3069,
    _3070 = 3070, _3071 = 3071, _3072 = 3072, _3073 = 3073, _3074 = 3074, _3075 = 3075, _3076 = 3076, _3077 = 3077,
    _3078 = 3078, _3079 = 3079, _3080 = 3080, _3081 = 3081, _3082 = 3082, _3083 = 3083, _3084 = 3084, _3085 = 3085,
    _3086 = 3086, _3087 = 3087, _3088 = 3088, _3089 = 3089, _3090 = 3090, _3091 = 3091, _3092 = 3092, _3093 = 3093,
    _3094 = 3094, _3095 = 3095, _3096 = 3096, _3097 = 3097, _3098 = 3098, _3100 = 3100, _3101 = 3101, _3102 = 3102,
    _3103 = 3103, _3104 = 3104, _3105 = 3105, _3106 = 3106, _3107 = 3107, _3108 = 3108, _3109 = 3109, _3110 = 3110,
    _3111 = 3111, _3112 = 3112, _3113 = 3113, _3114 = 3114, _3115 = 3115, _3116 = 3116, _3117 = 3117, _3118 = 3118,
    _3119 = 3119, _3120 = 3120, _3121 = 3121, _3122 = 3122, _3123 = 3123, _3124 = 3124, _3125 = 3125, _3126 = 3126,
    _3127 = 3127, _3128 = 3128, _3129 = 3129, _3130 = 3130, _3131 = 3131, _3132 = 3132, _3133 = 3133, _3134 = 3134,
    _3135 = 3135, _3136 = 3136, _3137 = 3137, _3138 = 3138, _3139 = 3139, _3140 = 3140, _3141 = 3141, _3142 = 3142,
    _3143 = 3143, _3144 = 3144, _3145 = 3145, _3146 = 3146, _3147 = 3147, _3148 = 3148, _3149 = 3149, _3150 = 3150,
    _3151 = 3151, _3152 = 3152, _3153 = 3153, _3154 = 3154, _3155 = 3155, _5001 = 5001, _5002 = 5002, _5003 = 5003,
    _5004 = 5004, _5005 = 5005, _5006 = 5006, _5007 = 5007, _5008 = 5008, _5009 = 5009, _5010 = 5010, _5011 = 5011,
    _5012 = 5012, _5013 = 5013, _5014 = 5014, _5015 = 5015, _5016 = 5016, _5017 = 5017, _5018 = 5018, _5019 = 5019,
    _5020 = 5020, _5021 = 5021, _5022 = 5022, _5023 = 5023, _5024 = 5024, _5025 = 5025, _5026 = 5026, _5027 = 5027,
    _5028 = 5028, _5029 = 5029, _5030 = 5030, _5031 = 5031, _5032 = 5032, _5033 = 5033, _5034 = 5034, _5035 = 5035,
    _5036 = 5036, _5037 = 5037, _5038 = 5038, _5039 = 5039, _5040 = 5040, _5041 = 5041, _5042 = 5042, _5043 = 5043,
    _5044 = 5044, _5045 = 5045, _5046 = 5046, _5047 = 5047, _5048 = 5048, _5049 = 5049, _5050 = 5050, _5051 = 5051,
    _5052 = 5052, _5053 = 5053, _5054 = 5054, _5055 = 5055, _5056 = 5056, _5057 = 5057, _5058 = 5058, _5059 = 5059,
    _5060 = 5060,
};

// The XML texts of the enumerations, and back (false for a text outside the type).
QString texto(dm_tipoTransacao valor);
// The overload is picked by the enumeration's type. Scoped enumerations do not convert to int or
// to each other, so a new enumeration needs its own pair of texto and deTexto before it can be
// written or read.
QString texto(dm_simNao valor);
QString texto(dm_versao valor);
QString texto(st_tissFault valor);
QString texto(dm_tipoGlosa valor);
// The result comes back through valor, whose type also selects the overload, so the caller
// declares the variable first and tests the returned bool before using it. Inside these functions
// the parameter named texto hides the function texto; a body that needs the function has to call
// it as tissElegibilidade::texto.
bool deTexto(const QString& texto, dm_tipoTransacao& valor);
bool deTexto(const QString& texto, dm_simNao& valor);
bool deTexto(const QString& texto, dm_versao& valor);
bool deTexto(const QString& texto, st_tissFault& valor);
bool deTexto(const QString& texto, dm_tipoGlosa& valor);
// Every code of dm_tipoGlosa, ascending.
const std::vector<int>& codigosGlosa();

// Three separate ways to identify a provider. Nothing in the type links them, so none, one or
// several may be set, and the code that fills the structure decides which one goes out.
struct ct_prestadorIdentificacao {
    // The identifiers are text, not numbers, so leading zeros survive: a CPF that begins with 0
    // keeps all eleven digits.
    std::optional<QString> CNPJ;
    std::optional<QString> CPF;
    std::optional<QString> codigoPrestadorNaOperadora;
};
// Adds no field, but is a type of its own: a ct_prestadorIdentificacao does not convert to it
// implicitly. As an aggregate with a base, its positional initialiser starts with the base's
// values, in their own inner braces.
struct identificacaoPrestador : ct_prestadorIdentificacao {};

struct origem {
    // The member has the same name as its type. The namespace qualifier keeps the type name
    // unambiguous inside the structure; without it the declaration would change the meaning of the
    // name and compilers may reject it. cabecalhoTransacao does the same for three of its members.
    std::optional<tissElegibilidade::identificacaoPrestador> identificacaoPrestador;
    std::optional<QString> registroANS;
};
// Mirrors origem, but holds the base type directly. An identificacaoPrestador can still be
// assigned here, and nothing is lost in the conversion because the derived type has no fields of
// its own.
struct destino {
    std::optional<ct_prestadorIdentificacao> identificacaoPrestador;
    std::optional<QString> registroANS;
};
// Login and password form one unit: cabecalhoTransacao makes the whole pair optional, while
// neither text is optional by itself. Once the pair is set, both members are present, even if one
// is still empty.
struct ct_loginSenha {
    QString loginPrestador;
    QString senhaPrestador;
};
// The default transaction type suits an eligibility request. Code that fills this structure from a
// reply has to overwrite it, otherwise the header would still claim to be a request.
struct identificacaoTransacao {
    dm_tipoTransacao tipoTransacao = dm_tipoTransacao::VERIFICA_ELEGIBILIDADE;
    QString sequencialTransacao;
    // Date and time are separate values, and both start out null, which Qt treats as invalid. Set
    // both before the header is written, preferably from a single reading of the clock, so that a
    // call around midnight does not pair one day's date with the next day's time.
    QDate dataRegistroTransacao;
    QTime horaRegistroTransacao;
};
// One header type serves both pedidoElegibilidadeWS and respostaElegibilidadeWS, so a change here
// affects writing and reading alike.
struct cabecalhoTransacao {
    tissElegibilidade::identificacaoTransacao identificacaoTransacao;
    // Disengaged means that no failure is reported. The optional is needed for that, since
    // dm_tipoGlosa has no neutral enumerator.
    std::optional<dm_tipoGlosa> falhaNegocio;
    tissElegibilidade::origem origem;
    tissElegibilidade::destino destino;
    dm_versao Padrao = dm_versao::_3_03_02;
    std::optional<ct_loginSenha> loginSenhaPrestador;
};
// Similar to ct_prestadorIdentificacao, but with other names and another order: the first field
// here is codigoPrestadorNaOperadora, while there it is CNPJ. A positional initialiser copied from
// one to the other would compile and put the values in the wrong fields, so assign by name. Only
// the name is not optional.
struct ct_contratadoDados {
    std::optional<QString> codigoPrestadorNaOperadora;
    std::optional<QString> cpfContratado;
    std::optional<QString> cnpjContratado;
    QString nomeContratado;
};
struct contratadoExecutante : ct_contratadoDados {
    QString CNES;
};
// The question put to the operator: who asks, and about which beneficiary. The card number and the
// name are plain members, so they exist even when nobody filled them and are then empty texts; the
// other beneficiary data can be truly absent.
struct ct_elegibilidadeVerifica {
    ct_contratadoDados dadosPrestador;
    QString numeroCarteira;
    QString nomeBeneficiario;
    std::optional<QString> numeroCNS;
    // Held as bytes because the content is not text. An engaged but empty array is still a present
    // member, so reset the optional when there is no identifier.
    std::optional<QByteArray> identificadorBeneficiario;
    // For a card without a known expiry leave this disengaged. Storing a default QDate would make
    // the member present with an invalid date.
    std::optional<QDate> validadeCarteira;
};
struct ct_motivoGlosa {
    // Starts at a real code, because zero-initialisation would give 0, which is no member of
    // dm_tipoGlosa. A default-constructed reason thus looks like a genuine 1001; assign the code
    // whenever one is created.
    dm_tipoGlosa codigoGlosa = dm_tipoGlosa::_1001;
    std::optional<QString> descricaoGlosa;
};
// Repeats the beneficiary data of ct_elegibilidadeVerifica and adds the decision, so an answer can
// be matched with its question by numeroCarteira.
struct ct_elegibilidadeRecibo {
    QString registroANS;
    QString numeroCarteira;
    std::optional<QDate> validadeCarteira;
    QString nomeBeneficiario;
    std::optional<QString> numeroCNS;
    std::optional<QByteArray> identificadorBeneficiario;
    // The initial N means that a receipt nobody filled reads as a refusal, not as an approval.
    dm_simNao respostaSolicitacao = dm_simNao::N;
    // The optional around the vector separates a missing list from a list that is present without
    // items. Test the optional before looping over it.
    std::optional<std::vector<ct_motivoGlosa>> motivosNegativa;   // items named "motivoNegativa"
};
// Either part may be missing and the type does not tie them together, so test each before
// dereferencing; reading a disengaged optional with * or -> is undefined behaviour. A refusal is
// not an error message: it arrives as a receipt whose respostaSolicitacao is N.
struct ct_respostaElegibilidade {
    std::optional<ct_motivoGlosa> mensagemErro;
    std::optional<ct_elegibilidadeRecibo> reciboElegibilidade;
};
// The XML-signature element ("Signature" of the XML-signature namespace) as received.
struct Signature2 {
    // Bytes rather than parsed members, because an XML signature depends on the exact content of
    // its element. Parsing and rewriting it could alter namespaces or white space and make
    // verification fail.
    QByteArray xml;
};
struct pedidoElegibilidadeWS {
    cabecalhoTransacao cabecalho;
    ct_elegibilidadeVerifica pedidoElegibilidade;
    // A plain member that starts empty; the structure does not calculate it. EscrevePedido takes
    // the request as const, so it cannot store a calculated value back here.
    QString hash;
    std::optional<Signature2> Signature;
};
// Failures can appear at two levels of a reply: falhaNegocio in the header and mensagemErro in the
// body. A caller should look at both before reading the receipt. Note that the signature member is
// called Signatures here and Signature in the request.
struct respostaElegibilidadeWS {
    cabecalhoTransacao cabecalho;
    ct_respostaElegibilidade respostaElegibilidade;
    QString hash;
    std::optional<Signature2> Signatures;
};

// A SOAP fault whose detail is a tissFaultWS.
class tissFaultWS : public std::runtime_error {
public:
    // Explicit, so a bare st_tissFault does not silently turn into an exception object. The base
    // class has no default constructor, so the implementation must hand it a message for what().
    explicit tissFaultWS(st_tissFault falha);
    // The value to branch on in a handler. Since the class derives from std::runtime_error, its
    // catch clause must come before one for the base class, which would otherwise take the
    // exception first.
    st_tissFault tissFault;
};

// The request as the body of a SOAP envelope (document style, literal: the message element
// is the body's child).
QByteArray EscrevePedido(const pedidoElegibilidadeWS& pedido);
// The reply read from a SOAP envelope. A fault with a tissFaultWS detail raises
// tissFaultWS; another fault xml::soap::SoapFault; a reply that does not match the
// contract xml::XmlError.
respostaElegibilidadeWS LeResposta(const xml::Document& resposta);

// The message, header and simple types added to the registered port type of the service
// (tissVerificaElegibilidade_PortType), once at start-up.
void RegistraTiposElegibilidade();

}  // namespace tissElegibilidade

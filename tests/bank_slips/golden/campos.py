#!/usr/bin/env python3
"""The golden bank files of the tests, typed field by field from the layouts' position tables.

Every value below was worked out by hand from the slips of tests/bank_slips/CnabFixture.h; this
script only checks that each field starts where the previous one ended, that each value has its
field's width and that each line has the record's size, and writes the lines (Latin-1, CR LF).
Run it after changing a value: python3 campos.py
"""
import os

AQUI = os.path.dirname(os.path.abspath(__file__))


def b(n):
    return " " * n


def z(n):
    return "0" * n


def p(texto, n):
    """A text typed as it must appear, completed with blanks up to its field's width."""
    assert len(texto) <= n, (texto, n)
    return texto + b(n - len(texto))


def linha(tamanho, campos):
    texto = ""
    for inicio, largura, valor in campos:
        assert inicio == len(texto) + 1, (inicio, len(texto) + 1, valor)
        assert len(valor) == largura, (inicio, largura, repr(valor))
        texto += valor
    assert len(texto) == tamanho, (len(texto), tamanho)
    return texto


def gravar(nome, linhas):
    with open(os.path.join(AQUI, nome), "wb") as f:
        for l in linhas:
            f.write(l.encode("latin-1") + b"\r\n")


# ---- CNAB 400 of bank 341: three slips --------------------------------------------------------

def cabecalho_itau(agencia, conta, dv, nome, banco, nome_banco):
    return linha(400, [
        (1, 11, "01REMESSA01"), (12, 15, p("COBRANCA", 15)), (27, 4, agencia), (31, 2, "00"),
        (33, 5, conta), (38, 1, dv), (39, 8, b(8)), (47, 30, p(nome, 30)), (77, 3, banco),
        (80, 15, nome_banco), (95, 6, "171226"), (101, 294, b(294)), (395, 6, "000001")])


def detalhe_itau(d):
    return linha(400, [
        (1, 1, "1"), (2, 2, d["insc"]), (4, 14, d["cnpj"]), (18, 4, d["ag"]), (22, 2, "00"),
        (24, 5, d["conta"]), (29, 1, d["dv"]), (30, 8, b(8)), (38, 25, p(d["seu"], 25)),
        (63, 8, d["nosso"]), (71, 13, z(13)), (84, 3, d["cart"]), (87, 21, b(21)), (108, 1, "I"),
        (109, 2, d["ocor"]), (111, 10, p(d["doc"], 10)), (121, 6, d["venc"]), (127, 13, d["valor"]),
        (140, 3, d["banco"]), (143, 5, z(5)), (148, 2, d["esp"]), (150, 1, d["aceite"]),
        (151, 6, d["emissao"]), (157, 4, b(4)), (161, 13, d["mora"]), (174, 6, d["datadesc"]),
        (180, 13, d["desc"]), (193, 13, d["iof"]), (206, 13, d["abat"]), (219, 2, d["sinsc"]),
        (221, 14, d["scpf"]), (235, 30, p(d["snome"], 30)), (265, 10, b(10)),
        (275, 40, p(d["send"], 40)), (315, 12, p(d["sbairro"], 12)), (327, 8, d["scep"]),
        (335, 15, p(d["scidade"], 15)), (350, 2, d["suf"]), (352, 43, b(43)), (395, 6, d["seq"])])


def rodape_400(seq):
    return linha(400, [(1, 1, "9"), (2, 393, b(393)), (395, 6, seq)])


ced341 = dict(insc="02", cnpj="12345678000195", ag="0057", conta="12345", dv="6", banco="341")
itau = [
    cabecalho_itau("0057", "12345", "6", "FRIGORIFICO BOA CARNE LTDA", "341", "BANCO ITAU S.A."),
    detalhe_itau(dict(ced341, seu="NF1001/1", nosso="12345678", cart="109", ocor="01", doc="1001/1",
                      venc="150127", valor="0000000150000", esp="01", aceite="N", emissao="101226",
                      mora="0000000000075", datadesc="000000", desc="0000000001000", iof=z(13),
                      abat=z(13), sinsc="01", scpf="00012345678909", snome="JOSE DA SILVA PECUARIA",
                      send="RUA DAS PALMEIRAS 120 SALA 2", sbairro="CENTRO", scep="78900000",
                      scidade="CAMPO GRANDE", suf="MS", seq="000002")),
    detalhe_itau(dict(ced341, seu="NF1002", nosso="00000123", cart="109", ocor="02", doc="1002",
                      venc="280227", valor="0000009876543", esp="02", aceite="A", emissao="111226",
                      mora=z(13), datadesc="200227", desc="0000000000550", iof="0000000000123",
                      abat="0000000010000", sinsc="02", scpf="98765432000110",
                      snome="AGROPECUARIA SERRA AZUL S/A", send="AVENIDA BRASIL 5000",
                      sbairro="JARDIM DAS A", scep="01310100", scidade="SAO PAULO", suf=" G",
                      seq="000003")),
    detalhe_itau(dict(ced341, seu="", nosso="99999999", cart="112", ocor="47", doc="ABCDEFGHIJ",
                      venc="310327", valor="0000000000001", esp="99", aceite="N", emissao="121226",
                      mora="0000000000100", datadesc="000000", desc=z(13), iof=z(13), abat=z(13),
                      sinsc="03", scpf=z(14), snome="COOPERATIVA X", send="", sbairro="",
                      scep="00000000", scidade="", suf="  ", seq="000004")),
    rodape_400("000005"),
]
gravar("remessa341.txt", itau)

# ---- CNAB 400 of bank 653: one slip -----------------------------------------------------------

gravar("remessa653.txt", [
    cabecalho_itau("0001", "54321", "X", "JOAO PECUARISTA", "653", "BANCO INDUSVAL "),
    detalhe_itau(dict(insc="01", cnpj="00011144477735", ag="0001", conta="54321", dv="X", banco="653",
                      seu="S653", nosso="00000042", cart="001", ocor="09", doc="653-1", venc="050527",
                      valor="0000000025000", esp="05", aceite="N", emissao="011226", mora=z(13),
                      datadesc="000000", desc=z(13), iof=z(13), abat=z(13), sinsc="02",
                      scpf="11222333000181", snome="MERCADO CENTRAL LTDA", send="RUA 7 S/N",
                      sbairro="VILA NOVA", scep="79000000", scidade="DOURADOS", suf="MS",
                      seq="000002")),
    rodape_400("000003"),
])

# ---- CNAB 240 of bank 104: two slips ----------------------------------------------------------

def cabecalho_arquivo_104(teste):
    return linha(240, [
        (1, 3, "104"), (4, 4, "0000"), (8, 1, "0"), (9, 9, b(9)), (18, 1, "2"),
        (19, 14, "12345678000195"), (33, 16, "0000000000123456"), (49, 4, b(4)), (53, 5, "01234"),
        (58, 1, "5"), (59, 12, "000000987654"), (71, 1, "3"), (72, 1, "1"),
        (73, 30, p("FRIGORIFICO BOA CARNE LTDA", 30)), (103, 30, p("CAIXA ECONOMICA FEDERAL", 30)),
        (133, 10, b(10)), (143, 1, "1"), (144, 8, "17122026"), (152, 6, "103045"),
        (158, 6, "000042"), (164, 3, "030"), (167, 5, z(5)), (172, 20, b(20)),
        (192, 20, p("REMESSA-TESTE" if teste else "", 20)), (212, 29, b(29))])


lote_104 = linha(240, [
    (1, 3, "104"), (4, 4, "0001"), (8, 1, "1"), (9, 1, "R"), (10, 2, "01"), (12, 2, "00"),
    (14, 3, "020"), (17, 1, " "), (18, 1, "2"), (19, 15, "012345678000195"),
    (34, 16, "0000000000123456"), (50, 4, b(4)), (54, 5, "01234"), (59, 1, "5"),
    (60, 12, "000000987654"), (72, 1, "3"), (73, 1, "1"), (74, 30, p("FRIGORIFICO BOA CARNE LTDA", 30)),
    (104, 80, b(80)), (184, 8, "00000042"), (192, 8, "17122026"), (200, 41, b(41))])


def segmento_p(d):
    return linha(240, [
        (1, 3, "104"), (4, 4, "0001"), (8, 1, "3"), (9, 5, d["reg"]), (14, 1, "P"), (15, 1, " "),
        (16, 2, d["mov"]), (18, 5, "01234"), (23, 1, "5"), (24, 12, "000000987654"), (36, 1, "3"),
        (37, 1, "1"), (38, 9, b(9)), (47, 11, d["nosso"]), (58, 3, "111"), (61, 2, d["emissao"]),
        (63, 11, d["seu11"]), (74, 4, b(4)), (78, 8, d["venc"]), (86, 15, d["valor"]),
        (101, 5, z(5)), (106, 1, " "), (107, 2, d["esp"]), (109, 1, d["aceite"]),
        (110, 8, d["datadoc"]), (118, 1, d["juros"]), (119, 8, d["datajuros"]),
        (127, 15, d["vjuros"]), (142, 1, d["descflag"]), (143, 8, d["datadesc"]),
        (151, 15, d["vdesc"]), (166, 15, d["iof"]), (181, 15, d["abat"]), (196, 25, p(d["seu"], 25)),
        (221, 1, d["prot"]), (222, 2, d["protdias"]), (224, 1, d["baixa"]), (225, 3, d["baixadias"]),
        (228, 2, "09"), (230, 11, b(11))])


def segmento_q(d):
    return linha(240, [
        (1, 3, "104"), (4, 4, "0001"), (8, 1, "3"), (9, 5, d["reg"]), (14, 1, "Q"), (15, 1, " "),
        (16, 2, d["mov"]), (18, 1, d["sinsc"]), (19, 15, d["scpf"]), (34, 40, p(d["snome"], 40)),
        (74, 40, p(d["send"], 40)), (114, 15, p(d["sbairro"], 15)), (129, 8, d["scep"]),
        (137, 15, p(d["scidade"], 15)), (152, 2, d["suf"]), (154, 1, "0"), (155, 15, z(15)),
        (170, 71, b(71))])


def arquivo_104(teste):
    return [
        cabecalho_arquivo_104(teste),
        lote_104,
        segmento_p(dict(reg="00001", mov="01", nosso="04000000123", emissao="41", seu11="00000NF2001",
                        venc="20012027", valor="000000000123456", esp="02", aceite="N",
                        datadoc="15122026", juros="1", datajuros="21012027", vjuros="000000000000050",
                        descflag="0", datadesc="00000000", vdesc=z(15), iof=z(15), abat=z(15),
                        seu="NF2001", prot="1", protdias="10", baixa="1", baixadias="005")),
        segmento_q(dict(reg="00002", mov="01", sinsc="1", scpf="000012345678909",
                        snome="JOSE DA SILVA PECUARIA", send="RUA DAS PALMEIRAS 120 SALA 2",
                        sbairro="CENTRO", scep="78900000", scidade="CAMPO GRANDE", suf="MS")),
        segmento_p(dict(reg="00003", mov="31", nosso="04000000124", emissao="22", seu11="00000NF2002",
                        venc="10022027", valor="000000001000000", esp="15", aceite="A",
                        datadoc="16122026", juros="1", datajuros="00000000", vjuros="000000000000200",
                        descflag="1", datadesc="01022027", vdesc="000000000002500",
                        iof="000000000000038", abat="000000000000100", seu="NF2002", prot="3",
                        protdias="00", baixa="2", baixadias="000")),
        segmento_q(dict(reg="00004", mov="31", sinsc="9", scpf=z(15), snome="COOPERATIVA RURAL",
                        send="ESTRADA VICINAL KM 12", sbairro="ZONA RURAL", scep="79100000",
                        scidade="CAMPO GRANDE", suf="MS")),
        linha(240, [(1, 3, "104"), (4, 4, "0001"), (8, 1, "5"), (9, 9, b(9)), (18, 6, "000006"),
                    (24, 6, "000000"), (30, 17, z(17)), (47, 23, b(23)), (70, 6, "000000"),
                    (76, 17, z(17)), (93, 148, b(148))]),
        linha(240, [(1, 3, "104"), (4, 4, "9999"), (8, 1, "9"), (9, 9, b(9)), (18, 6, "000001"),
                    (24, 6, "000008"), (30, 211, b(211))]),
    ]


gravar("remessa104_240.txt", arquivo_104(False))
gravar("remessa104_240_teste.txt", arquivo_104(True))

# ---- CNAB 400 of bank 104: the same two slips -------------------------------------------------

def detalhe_104_400(d):
    return linha(400, [
        (1, 1, "1"), (2, 2, "02"), (4, 14, "12345678000195"), (18, 4, "1234"), (22, 11, "00000987654"),
        (33, 1, "3"), (34, 2, b(2)), (36, 2, "00"), (38, 25, p(d["seu"], 25)), (63, 10, d["nosso"]),
        (73, 1, d["dv"]), (74, 3, b(3)), (77, 30, p(d["instr"], 30)), (107, 2, "01"), (109, 2, d["ocor"]),
        (111, 10, p(d["seu"], 10)), (121, 6, d["venc"]), (127, 13, d["valor"]), (140, 3, "104"),
        (143, 5, z(5)), (148, 2, "09"), (150, 1, "N"), (151, 6, d["datadoc"]), (157, 4, b(4)),
        (161, 45, z(45)), (206, 13, d["abat"]), (219, 2, d["sinsc"]), (221, 14, d["scpf"]), (235, 40, p(d["snome"], 40)),
        (275, 40, p(d["send"], 40)), (315, 12, p(d["sbairro"], 12)), (327, 8, d["scep"]),
        (335, 15, p(d["scidade"], 15)), (350, 2, "MS"), (352, 16, z(16)), (368, 22, b(22)),
        (390, 4, "0000"), (394, 1, "1"), (395, 6, d["seq"])])


gravar("remessa104_400.txt", [
    linha(400, [(1, 11, "01REMESSA01"), (12, 15, p("COBRANCA", 15)), (27, 4, "1234"),
                (31, 11, "00000987654"), (42, 1, "3"), (43, 4, b(4)),
                (47, 30, p("FRIGORIFICO BOA CARNE LTDA", 30)), (77, 3, "104"),
                (80, 15, p("C ECON FEDERAL", 15)), (95, 6, "171226"), (101, 289, b(289)),
                (390, 5, "00042"), (395, 6, "000001")]),
    detalhe_104_400(dict(seu="NF2001", nosso="4000000123", dv="5", ocor="01", instr="NAO RECEBER APOS 30 DIAS MULTA",
                         venc="200127", valor="0000000123456", datadoc="151226", sinsc="01",
                         scpf="00012345678909", snome="JOSE DA SILVA PECUARIA",
                         send="RUA DAS PALMEIRAS 120 SALA 2", sbairro="CENTRO", scep="78900000",
                         scidade="CAMPO GRANDE", abat=z(13), seq="000002")),
    detalhe_104_400(dict(seu="NF2002", nosso="4000000124", dv="3", ocor="09", instr="", venc="100227",
                         valor="0000001000000", datadoc="161226", sinsc="03", scpf=z(14),
                         snome="COOPERATIVA RURAL", send="ESTRADA VICINAL KM 12",
                         sbairro="ZONA RURAL", scep="79100000", scidade="CAMPO GRANDE",
                         abat="0000000000100", seq="000003")),
    rodape_400("000004"),
])

# ---- return files ------------------------------------------------------------------------------

def detalhe_retorno_itau(d):
    return linha(400, [
        (1, 1, "1"), (2, 2, d["insc"]), (4, 14, d["cnpj"]), (18, 4, d["ag"]), (22, 2, "00"),
        (24, 5, d["conta"]), (29, 1, d["dv"]), (30, 8, b(8)), (38, 25, p(d["seu"], 25)),
        (63, 8, d["nosso"]), (71, 12, b(12)), (83, 3, d["cart"]), (86, 23, b(23)),
        (109, 2, d["ocor"]), (111, 42, b(42)), (153, 13, d["valor"]), (166, 8, b(8)),
        (174, 2, d["esp"]), (176, 13, d["despesa"]), (189, 26, b(26)), (215, 13, d["iof"]),
        (228, 13, d["abat"]), (241, 13, d["desc"]), (254, 13, b(13)), (267, 13, d["mora"]),
        (280, 13, d["outros"]), (293, 3, b(3)), (296, 6, d["credito"]), (302, 23, b(23)),
        (325, 30, p(d["sacado"], 30)), (355, 40, b(40)), (395, 6, d["seq"])])


def cabecalho_retorno_400(nome, banco, nome_banco, data, numero_em_109, numero_em_390):
    return linha(400, [
        (1, 19, "02RETORNO01COBRANCA"), (20, 27, b(27)), (47, 30, p(nome, 30)), (77, 3, banco),
        (80, 15, p(nome_banco, 15)), (95, 6, data), (101, 8, b(8)), (109, 5, numero_em_109),
        (114, 276, b(276)), (390, 5, numero_em_390), (395, 6, "000001")])


itau_base = dict(insc="02", cnpj="12345678000195", ag="0057", conta="12345", dv="6", cart="109")
gravar("retorno341.txt", [
    cabecalho_retorno_400("FRIGORIFICO BOA CARNE LTDA", "341", "BANCO ITAU SA", "150199", "00123", b(5)),
    detalhe_retorno_itau(dict(itau_base, seu="NF1001/1", nosso="12345678", ocor="06",
                              valor="0000000150000", esp="01", despesa="0000000000250",
                              iof="0000000000012", abat="0000000000100", desc="0000000000200",
                              mora="0000000000075", outros="0000000000050", credito="200127",
                              sacado="JOSE DA SILVA PECUARIA", seq="000002")),
    detalhe_retorno_itau(dict(itau_base, seu="NF1002", nosso="00000123", ocor="02",
                              valor="0000009876543", esp="  ", despesa=z(13), iof=z(13), abat=z(13),
                              desc=z(13), mora=z(13), outros="            7", credito="000000",
                              sacado="AGROPECUARIA SERRA AZUL S/A", seq="000003")),
    linha(400, [(1, 1, "4"), (2, 393, b(393)), (395, 6, "000004")]),
    detalhe_retorno_itau(dict(itau_base, insc="01", seu="", nosso="99999999", ocor="99",
                              valor="0000000000001", esp="13", despesa=z(13), iof=z(13), abat=z(13),
                              desc=z(13), mora=z(13), outros=z(13), credito="311269",
                              sacado="COOPERATIVA X", seq="000005")),
    rodape_400("000006"),
])

gravar("retorno653.txt", [
    cabecalho_retorno_400("JOAO PECUARISTA", "653", "BANCO INDUSVAL", "010169", "  7  ", b(5)),
    detalhe_retorno_itau(dict(insc="03", cnpj="00011144477735", ag="0001", conta="54321", dv="X",
                              cart="001", seu="S653", nosso="00000042", ocor="32",
                              valor="0000000025000", esp="05", despesa=z(13), iof=z(13),
                              abat=z(13), desc=z(13), mora=z(13), outros=z(13), credito="000000",
                              sacado="MERCADO CENTRAL LTDA", seq="000002")),
    rodape_400("000003"),
])


def cnab240(campos):
    return linha(240, campos)


def segmento_t(d):
    return cnab240([
        (1, 3, "104"), (4, 4, "0001"), (8, 1, "3"), (9, 5, d["reg"]), (14, 1, "T"), (15, 1, " "),
        (16, 2, d["mov"]), (18, 29, b(29)), (47, 11, d["nosso"]), (58, 1, b(1)),
        (59, 11, p(d["seu"], 11)), (70, 4, b(4)), (74, 8, d["venc"]), (82, 15, d["valor"]),
        (97, 36, b(36)), (133, 1, d["sinsc"]), (134, 15, d["scpf"]), (149, 40, p(d["snome"], 40)),
        (189, 10, b(10)), (199, 15, d["despesa"]), (214, 10, p(d["motivo"], 10)), (224, 17, b(17))])


def segmento_u(d):
    return cnab240([
        (1, 3, "104"), (4, 4, "0001"), (8, 1, "3"), (9, 5, d["reg"]), (14, 1, "U"), (15, 1, " "),
        (16, 2, d["mov"]), (18, 15, d["juros"]), (33, 15, d["desc"]), (48, 15, d["abat"]),
        (63, 15, d["iof"]), (78, 30, b(30)), (108, 15, d["outrasdesp"]), (123, 15, d["outroscred"]),
        (138, 8, b(8)), (146, 8, d["credito"]), (154, 87, b(87))])


def retorno_104_240(lote_tipo):
    return [
        cnab240([(1, 3, "104"), (4, 4, "0000"), (8, 1, "0"), (9, 9, b(9)), (18, 1, "2"),
                 (19, 14, "12345678000195"), (33, 16, "0000000000123456"), (49, 4, b(4)),
                 (53, 5, "01234"), (58, 1, "5"), (59, 12, "000000987654"), (71, 1, "3"), (72, 1, "1"),
                 (73, 30, p("FRIGORIFICO BOA CARNE LTDA", 30)), (103, 30, p("CAIXA ECONOMICA FEDERAL", 30)),
                 (133, 10, b(10)), (143, 1, "2"), (144, 8, "18122026"), (152, 6, "080000"),
                 (158, 6, "000043"), (164, 77, b(77))]),
        cnab240([(1, 3, "104"), (4, 4, "0001"), (8, 1, "1"), (9, 3, lote_tipo), (12, 172, b(172)),
                 (184, 8, "   43   "), (192, 8, "18122026"), (200, 41, b(41))]),
        segmento_t(dict(reg="00001", mov="06", nosso="24000000123", seu="NF2001", venc="20012027",
                        valor="000000000123456", sinsc="1", scpf="000012345678909",
                        snome="JOSE DA SILVA PECUARIA", despesa="000000000000250", motivo="")),
        segmento_u(dict(reg="00002", mov="06", juros="000000000000123", desc="000000000000045",
                        abat="000000000000010", iof="000000000000001", outrasdesp="             99",
                        outroscred="000000000000077", credito="21012027")),
        segmento_u(dict(reg="00003", mov="06", juros=z(15), desc=z(15), abat=z(15), iof=z(15),
                        outrasdesp=z(15), outroscred=z(15), credito="00000000")),
        segmento_t(dict(reg="00004", mov="03", nosso="24000000124", seu="NF2002", venc="10022027",
                        valor="000000001000000", sinsc="9", scpf=z(15), snome="COOPERATIVA RURAL",
                        despesa=z(15), motivo="A1B2C3D4E5")),
        segmento_t(dict(reg="00005", mov="45", nosso="24000000125", seu="NF2003", venc="28022027",
                        valor="000000000000100", sinsc="2", scpf="011222333000181",
                        snome="MERCADO CENTRAL LTDA", despesa=z(15), motivo="")),
        segmento_u(dict(reg="00006", mov="45", juros=z(15), desc=z(15), abat=z(15), iof=z(15),
                        outrasdesp=z(15), outroscred=z(15), credito="00000000")),
        cnab240([(1, 3, "104"), (4, 4, "0001"), (8, 1, "5"), (9, 9, b(9)), (18, 6, "000008"),
                 (24, 217, b(217))]),
        cnab240([(1, 3, "104"), (4, 4, "9999"), (8, 1, "9"), (9, 9, b(9)), (18, 6, "000001"),
                 (24, 6, "000010"), (30, 211, b(211))]),
    ]


gravar("retorno104_240.txt", retorno_104_240("T01"))


def detalhe_retorno_104_400(d):
    return linha(400, [
        (1, 1, "1"), (2, 2, d["insc"]), (4, 14, d["cnpj"]), (18, 4, "1234"), (22, 11, "00000987654"),
        (33, 1, "3"), (34, 4, b(4)), (38, 25, p(d["seu"], 25)), (63, 10, d["nosso"]), (73, 7, b(7)),
        (80, 3, d["ocor"]), (83, 24, b(24)), (107, 2, "01"), (109, 44, b(44)), (153, 13, d["valor"]),
        (166, 10, b(10)), (176, 13, d["despesa"]), (189, 26, b(26)), (215, 13, d["iof"]),
        (228, 13, d["abat"]), (241, 13, d["desc"]), (254, 13, b(13)), (267, 13, d["mora"]),
        (280, 13, d["outros"]), (293, 1, " "), (294, 6, d["credito"]), (300, 25, b(25)),
        (325, 30, p(d["sacado"], 30)), (355, 40, b(40)), (395, 6, d["seq"])])


gravar("retorno104_400.txt", [
    cabecalho_retorno_400("FRIGORIFICO BOA CARNE LTDA", "104", "C ECON FEDERAL", "311269", b(5), "00044"),
    detalhe_retorno_104_400(dict(insc="02", cnpj="12345678000195", seu="NF2001", nosso="4000000123",
                                 ocor="007", valor="0000000123456", despesa="0000000000250",
                                 iof="0000000000001", abat="0000000000002", desc="0000000000003",
                                 mora="0000000000004", outros="0000000000005", credito="150199",
                                 sacado="JOSE DA SILVA PECUARIA", seq="000002")),
    linha(400, [(1, 1, "3"), (2, 393, b(393)), (395, 6, "000003")]),
    detalhe_retorno_104_400(dict(insc="09", cnpj="00000000000000", seu="NF2002", nosso="4000000124",
                                 ocor="099", valor="0000001000000", despesa=z(13), iof=z(13),
                                 abat=z(13), desc=z(13), mora=z(13), outros=z(13), credito="000000",
                                 sacado="COOPERATIVA RURAL", seq="000004")),
    rodape_400("000005"),
])

#!/usr/bin/env python3
"""Reads the service description (Markdown) and writes one schema file per XML namespace.

Usage: extrai_esquemas.py DESCRICAO.md [DESTINO]   (DESTINO defaults to ../esquemas)

A schema file lists the namespace's types in catalogue order (contracts, lists, enumerations,
named strings), or in the order a module's registration steps give, each with the service
interfaces that declare it. operacoes.json holds each interface's operations in position order:
parameters with their types, directions and registrations, and the result with its own. Element tables and enumeration
values are taken for the namespaces in PREENCHIDOS and ENUMERACOES; the contracts of the other
namespaces are written with "elements": null (declared, no elements yet). Run by hand; the
outputs are committed and turned into C++ by gera_cpp.py.

Before writing, what the description states besides the element tables is checked against them:
every contract of a filled namespace has a table, an element count given in a contract's
description matches its table, and each row of a release table (the lists a contract frees item
by item, then its object elements) matches the table's lists of contracts and its contract,
decimal and date-time elements, in order. Any disagreement stops the run.
"""
import json
import os
import re
import sys

# Namespaces whose contracts get their element tables: plain element tables (Element | Type |
# Flags) under each contract's heading, or, for the result and paging envelopes of
# ZUR.WebService, one template table per family filled in by the table of its members.
PREENCHIDOS = {
    # Result and paging envelopes, the small code-and-description contracts, and the outside
    # services' own messages.
    "ZUR.WebService",
    "WebService",
    "Pamcard",
    "urn:U_ZEZ",
    # Locations and shared value objects.
    "Rariridoza.Localidade",
    "ObjetosDeValor",
    "Rariridoza.Documentos",
    "Rariridoza.Financeiro",
    "Rariridoza.ConfiguracaoContabil",
    "Rariridoza.Escrituracao",
    # Freight documents, manifests, invoice data and occurrences.
    "WebService.CTe",
    "WebService.MDFe",
    "WebService.NFe",
    "WebService.Ocorrencia",
    "MDFe",
    "CTe",
    "Rariridoza.CTe",
    # Load building blocks.
    "Rariridoza.Carga",
    "Rariridoza.Frete",
    "Rariridoza.ICMS",
    "Rariridoza.ISS",
    "Rariridoza.Logistica",
    "Rariridoza.Carga.MontagemCarga",
    "Rariridoza.Frota",
    "Rariridoza.Pessoas",
    "Rariridoza.Filial",
    "Rariridoza.Usuarios",
    "Rariridoza.NFe",
    "Rariridoza.Pedido",
    "Rariridoza.Produtos",
    # Load messages.
    "WebService.Carga",
    "WebService.Carga.Agrupamento",
    "WebService.Carga.Resumo",
    "WebService.Carregamento.EncaixeRetira",
    "WebService.GestaoPatio",
    "WebService.CargaCancelamento",
    "WebService.Pedido",
    "WebService.Rest",
    "WebService.Rest.Quenvira",
}
# Namespaces whose enumerations get their values.
ENUMERACOES = {"Dominio.Enumeradores", "Enumerador", "Rariridoza.Enumeradores"}

INTERFACES = ["ICargas", "INFe", "ICTe", "IMDFe", "InvoiceCareServicesSoap", "ISDM",
              "VisiLog_Rotas_PRO_WSSoap", "WSTransacional"]
MODULO_DA_INTERFACE = {"WSCargas": "ICargas", "WSNFe": "INFe", "WSCTe": "ICTe", "WSMDFe": "IMDFe",
                       "InvoiceCareServices1": "InvoiceCareServicesSoap", "WS_MDE": "ISDM",
                       "U_RoterizacaoVisilogWS": "VisiLog_Rotas_PRO_WSSoap",
                       "WS_PamCard": "WSTransacional"}
PRIMITIVOS = {"string", "int", "long", "boolean", "double", "decimal", "dateTime", "anyType",
              "unsignedByte"}
ITENS_PRIMITIVOS = {"ArrayOfanyType": "anyType", "ArrayOfint": "int", "ArrayOfstring": "string",
                    "StreamBody": "unsignedByte"}
SEM_ITEM_PADRAO = {"responseTO": ("Pamcard", "fieldTO"), "NFeStructArray": ("urn:U_ZEZ", "NFeStruct")}
TIPO_LISTA_PRIMITIVA = {"string": ("Arrays", "ArrayOfstring"), "int": ("Arrays", "ArrayOfint"),
                        "anyType": ("Arrays", "ArrayOfanyType"), "unsignedByte": ("Message", "StreamBody")}


def falha(msg):
    sys.exit("extrai_esquemas: " + msg)


def crases(texto):
    return re.findall(r"`([^`]+)`", texto)


def le_catalogo(linhas):
    """Namespaces in catalogue order: {key: {"clr":..., "contract": [...], "list": [...], ...}}."""
    inicio = next(i for i, l in enumerate(linhas) if l.startswith("*Catalogue of registered XML types.*"))
    cat = {}
    atual = None
    for l in linhas[inicio + 1:]:
        if l.startswith("*"):
            break
        m = re.match(r"^- `([^`]+)`(?: \(`([^`]+)`\))?:\s*$", l)
        if m:
            atual = {"clr": m.group(2), "contract": [], "list": [], "enum": [], "string": []}
            cat[m.group(1)] = atual
            continue
        m = re.match(r"^  - (data contracts|arrays|enumerations|other) \((\d+)\): (.*)$", l)
        if m:
            especie = {"data contracts": "contract", "arrays": "list", "enumerations": "enum",
                       "other": "string"}[m.group(1)]
            nomes = crases(m.group(3))
            if len(nomes) != int(m.group(2)):
                falha("contagem errada em %s" % l[:60])
            atual[especie] = nomes
    return cat


def tipo_ref(texto, ns_proprio, cat):
    """An element type cell -> {"kind":..., ...}."""
    texto = texto.strip()
    m = re.match(r"^list of (.+?), item element `([^`]+)`$", texto)
    if m:
        item = tipo_ref(m.group(1), ns_proprio, cat)
        return {"kind": "list", "item": item, "itemElement": m.group(2)}
    if texto in PRIMITIVOS:
        return {"kind": texto}
    m = re.match(r"^`([^`]+)`(?: \(`([^`]+)`\))?$", texto)
    if not m:
        falha("tipo desconhecido: %r" % texto)
    nome, ns = m.group(1), m.group(2) or ns_proprio
    if ns not in cat:
        falha("namespace desconhecido %s" % ns)
    if nome in cat[ns]["contract"]:
        return {"kind": "contract", "ns": ns, "name": nome}
    if nome in cat[ns]["enum"]:
        return {"kind": "enum", "ns": ns, "name": nome}
    falha("tipo %s (%s) fora do catálogo" % (nome, ns))


def flags_de(texto):
    return [f.strip() for f in texto.split(",") if f.strip()]


def nomes_dono(celula, cat):
    """The contracts named in the first cell of an ownership row: [(name, ns or None)]."""
    return [(m.group(1), m.group(2)) for m in re.finditer(r"`([^`]+)`(?: \(`([^`]+)`\))?", celula)
            if m.group(1) not in cat]


def possuidos(elementos):
    """What a contract's destructor releases: its lists of contracts, then its objects, each in
    element order."""
    listas = [e["name"] for e in elementos
              if e["type"]["kind"] == "list" and e["type"]["item"]["kind"] == "contract"]
    objetos = [(e["name"], e["type"]["kind"]) for e in elementos
               if e["type"]["kind"] in ("contract", "decimal", "dateTime")]
    return listas, objetos


def confere_posse(chave, linha, listas_txt, objetos_txt, elementos):
    """Checks one row of an ownership table against the contract's element table; returns the
    faults found."""
    listas, objetos = possuidos(elementos)
    erros = []
    esperadas = [] if listas_txt.strip() == "none" else crases(listas_txt)
    if esperadas != listas:
        erros.append("%s (linha %d): listas %s, a tabela dá %s" % (chave, linha, esperadas, listas))
    m = re.match(r"^all (\d+) object elements \((.*)\), in table order$", objetos_txt.strip())
    if m:
        por_especie = {"contracts": "contract", "decimals": "decimal", "date-times": "dateTime"}
        contagem = {por_especie[p.split()[1]]: int(p.split()[0]) for p in m.group(2).split(", ")}
        achada = {k: sum(1 for _, t in objetos if t == k) for k in contagem}
        if int(m.group(1)) != len(objetos) or achada != contagem:
            erros.append("%s (linha %d): %s objetos %s, a tabela dá %d %s" % (
                chave, linha, m.group(1), contagem, len(objetos), achada))
    else:
        esperados = [] if objetos_txt.strip().startswith("none") else crases(objetos_txt)
        if esperados != [n for n, _ in objetos]:
            erros.append("%s (linha %d): objetos %s, a tabela dá %s" % (chave, linha, esperados, [n for n, _ in objetos]))
    return erros


def celulas_de(linha):
    return [c.strip() for c in linha.strip().strip("|").split("|")]


def linhas_tabela(linhas, i):
    """The body rows of the table whose header is at line i."""
    j = i + 2
    while j < len(linhas) and linhas[j].startswith("|"):
        yield j, celulas_de(linhas[j])
        j += 1


def le_envelopes(linhas, cat):
    """The result and paging envelopes: each family's template table filled in by the table of
    its members. {(ns, name): elements}."""
    moldes = {}
    for i, l in enumerate(linhas):
        m = re.match(r"^(Result|Paging) envelope \(every member whose XML name begins `(\w+)`\):", l)
        if m:
            k = i + 1
            while not linhas[k].startswith("| Element |"):
                k += 1
            moldes[m.group(2)] = [c for _, c in linhas_tabela(linhas, k)]
    if set(moldes) != {"RetornoOf", "PaginacaoOf"}:
        falha("moldes dos envelopes não encontrados")
    ns = "ZUR.WebService"
    elementos = {}
    for i, l in enumerate(linhas):
        m = re.match(r"^\| XML name \| `(Objeto|Itens)` holds \|", l)
        if not m:
            continue
        familia = "RetornoOf" if m.group(1) == "Objeto" else "PaginacaoOf"
        for j, c in linhas_tabela(linhas, i):
            nome = crases(c[0])[0]
            if not nome.startswith(familia) or nome not in cat[ns]["contract"]:
                falha("envelope %s fora do catálogo (linha %d)" % (nome, j + 1))
            lista = []
            for el, tipo, flags in moldes[familia]:
                if "the member's" in tipo:
                    tipo = c[1]
                    if familia == "RetornoOf":
                        flags = c[2]
                lista.append({"name": crases(el)[0], "type": tipo_ref(tipo, ns, cat), "flags": flags_de(flags)})
            if (ns, nome) in elementos:
                falha("envelope %s repetido (linha %d)" % (nome, j + 1))
            elementos[(ns, nome)] = lista
    return elementos


def ordem_de_registro(linhas):
    """Where a module's registration steps list its types in an order of their own:
    {namespace: [names]}."""
    ordens = {}
    for l in linhas:
        m = re.match(r"^\d+\. `(\w+)`: register interface", l)
        if not m:
            continue
        for nome, ns in re.findall(r"register (?:type|class) `([^`]+)` in `([^`]+)`", l):
            ordens.setdefault(ns, []).append(nome)
    return ordens


def separa_parametros(texto):
    """Splits a parameter cell at the semicolons that stand outside brackets."""
    partes, nivel, atual = [], 0, ""
    for ch in texto:
        nivel += ch == "["
        nivel -= ch == "]"
        if ch == ";" and nivel == 0:
            partes.append(atual.strip())
            atual = ""
        else:
            atual += ch
    if atual.strip():
        partes.append(atual.strip())
    return partes


def tipo_lista(item, cat):
    """(ns, name) of the list type whose items are `item`."""
    if item["kind"] in TIPO_LISTA_PRIMITIVA:
        return TIPO_LISTA_PRIMITIVA[item["kind"]]
    nome = "ArrayOf" + item["name"]
    if nome in cat[item["ns"]]["list"]:
        return (item["ns"], nome)
    for lista, (ins, inome) in SEM_ITEM_PADRAO.items():
        if (ins, inome) == (item["ns"], item["name"]):
            return (ins, lista)
    falha("sem tipo de lista para %s (%s)" % (item["name"], item["ns"]))


def tipo_operacao(texto, cat):
    """A parameter or result type of an operation table."""
    texto = texto.strip()
    m = re.match(r"^(`[^`]+` \(`[^`]+`\)), a list of unsignedByte$", texto)
    if m:
        texto = m.group(1)
    m = re.match(r"^`([^`]+)` \(`([^`]+)`\)$", texto)
    if m and m.group(2) in cat:
        nome, ns = m.group(1), m.group(2)
        if nome in cat[ns]["string"]:
            return {"kind": "string", "named": [ns, nome]}
        if nome in cat[ns]["list"]:
            item = ({"kind": ITENS_PRIMITIVOS[nome]} if nome in ITENS_PRIMITIVOS else
                    tipo_ref("`%s` (`%s`)" % (SEM_ITEM_PADRAO[nome][1], SEM_ITEM_PADRAO[nome][0]), ns, cat)
                    if nome in SEM_ITEM_PADRAO else tipo_ref("`%s`" % nome[len("ArrayOf"):], ns, cat))
            return {"kind": "list", "ns": ns, "name": nome, "item": item}
    m = re.match(r"^list of (.+)$", texto)
    if m:
        item = tipo_ref(m.group(1), None, cat)
        lns, lnome = tipo_lista(item, cat)
        return {"kind": "list", "ns": lns, "name": lnome, "item": item}
    return tipo_ref(texto, None, cat)


def registro_de(colchetes):
    """The bracketed registration of a parameter or result: (registration or None, direction)."""
    reg = {"element": None, "ns": None, "item": None, "flags": []}
    direcao = "in"
    tem = False
    for parte in [p.strip() for p in colchetes.split(";") if p.strip()]:
        m = re.match(r"^(element|namespace|item element) `([^`]+)`$", parte)
        if m:
            reg[{"element": "element", "namespace": "ns", "item element": "item"}[m.group(1)]] = m.group(2)
            tem = True
            continue
        for f in [x.strip() for x in parte.split(",")]:
            if f in ("in-out", "out"):
                direcao = f
            elif f in ("optional", "nillable", "unqualified", "unbounded"):
                reg["flags"].append(f)
                tem = True
            else:
                falha("registro desconhecido: %r" % parte)
    return (reg if tem else None), direcao


def le_operacoes(linhas, cat):
    """The operation tables of each interface, in position order: {interface: [operation]}."""
    operacoes = {}
    interface = None
    for i, l in enumerate(linhas):
        if l.startswith("# "):
            interface = next((x for x in INTERFACES if re.search(r"\b%s\b" % re.escape(x), l)), None)
        m = re.match(r"^\*`(\w+)`\.\*", l)
        if m and m.group(1) in INTERFACES:
            interface = m.group(1)
        if not l.startswith("| # | Operation | Parameters | Result |"):
            continue
        if interface is None:
            falha("tabela de operações sem interface (linha %d)" % (i + 1))
        lista = operacoes.setdefault(interface, [])
        for j, c in linhas_tabela(linhas, i):
            pos, nome = int(c[0]), crases(c[1])[0]
            if pos != len(lista):
                falha("%s: operação %s na posição %d, esperada %d (linha %d)" % (interface, nome, pos, len(lista), j + 1))
            params = []
            if c[2] != "(none)":
                for p in separa_parametros(c[2]):
                    m = re.match(r"^`([^`]+)`: (.*?)(?: \[([^\]]*)\])?$", p)
                    if not m:
                        falha("parâmetro ilegível: %r (linha %d)" % (p, j + 1))
                    reg, direcao = registro_de(m.group(3) or "")
                    params.append({"name": m.group(1), "type": tipo_operacao(m.group(2), cat),
                                   "direction": direcao, "registration": reg})
            resultado = None
            if c[3] != "(none)":
                m = re.match(r"^(.*?)(?: \[([^\]]*)\])?$", c[3])
                reg, _ = registro_de(m.group(2) or "")
                resultado = {"type": tipo_operacao(m.group(1), cat), "registration": reg}
            lista.append({"name": nome, "parameters": params, "result": resultado})
    return operacoes


def confere_operacoes(linhas, operacoes):
    """Each interface's stated registration counts against its tables."""
    erros = []
    interface = None
    for i, l in enumerate(linhas):
        if l.startswith("# "):
            interface = next((x for x in INTERFACES if re.search(r"\b%s\b" % re.escape(x), l)), None)
        m = re.search(r"That is (\d+) registrations \(3 for the interface, (\d+) operations, (\d+) parameters and (\d+) result elements\)", l)
        if not m or interface is None:
            continue
        ops = operacoes.get(interface, [])
        params = sum(1 for o in ops for p in o["parameters"] if p["registration"])
        resultados = sum(1 for o in ops if o["result"] and o["result"]["registration"])
        achado = (3 + len(ops) + params + resultados, len(ops), params, resultados)
        if tuple(int(x) for x in m.groups()) != achado:
            erros.append("%s: anunciados %s, as tabelas dão %s (linha %d)" % (interface, m.groups(), achado, i + 1))
    return erros


def formata(esquema):
    """JSON with one element (or one small type) per line, for readable diffs."""
    linha = lambda x: json.dumps(x, ensure_ascii=False)
    saida = ['{"namespace": %s, "clr": %s, "types": [' % (linha(esquema["namespace"]), linha(esquema["clr"]))]
    tipos = []
    for t in esquema["types"]:
        if t["kind"] == "contract" and t["elements"]:
            cab = {k: v for k, v in t.items() if k != "elements"}
            texto = linha(cab)[:-1] + ', "elements": [\n' + ",\n".join("  " + linha(e) for e in t["elements"]) + "\n ]}"
            tipos.append(" " + texto)
        else:
            tipos.append(" " + linha(t))
    saida.append(",\n".join(tipos))
    saida.append("]}\n")
    return "\n".join(saida)


def main():
    if len(sys.argv) < 2:
        falha("uso: extrai_esquemas.py DESCRICAO.md [DESTINO]")
    origem = sys.argv[1]
    destino = sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), "..", "esquemas")
    with open(origem, encoding="utf-8") as f:
        linhas = f.read().split("\n")
    cat = le_catalogo(linhas)
    nomes_contrato = {}
    for ns, c in cat.items():
        for n in c["contract"]:
            nomes_contrato.setdefault(n, []).append(ns)

    modulos = {}        # (ns, name) -> set of interfaces
    sem_global = set()  # contracts without global element
    elementos = {}      # (ns, name) -> list
    valores = {}        # (ns, enum) -> list
    usos_listas = {}    # (ns, list) -> set of interfaces, from uses
    anunciados = {}     # (ns, name) -> (element count stated in its description, line)
    posses = []         # ownership rows: (contract key, line, lists cell, objects cell)
    da_secao = {}       # name -> (ns, name): the contracts of the current top-level section

    def junta(chave, mods):
        modulos.setdefault(chave, set()).update(mods)

    def usa_lista_primitiva(texto, mods):
        for prim, chave in TIPO_LISTA_PRIMITIVA.items():
            if re.search(r"list of %s\b" % prim, texto) or (prim == "unsignedByte" and "`StreamBody`" in texto):
                usos_listas.setdefault(chave, set()).update(mods)

    ns_ctx = None
    interface_da_secao = None
    contrato_atual = None   # (ns, name) whose table is being read
    mods_atual = set()
    i = 0
    while i < len(linhas):
        l = linhas[i]
        if l.startswith("# "):  # a new top-level section
            ns_ctx = None
            contrato_atual = None
            mods_atual = set()
            da_secao = {}
            interface_da_secao = next((x for x in INTERFACES if re.search(r"\b%s\b" % re.escape(x), l)), None)
        # The namespace that the following contract headings belong to.
        if not l.startswith(("|", "-")):
            m = re.search(r"[Nn]amespace `([^`]+)`(?: \(CLR namespace|[.:]?\*?\s*$|:| \(the )", l)
            if m and m.group(1) in cat:
                ns_ctx = m.group(1)
        # Contract heading.
        m = re.match(r"^\*\*`([^`]+)`\*\* \((.*)\)\s*$", l)
        if m and "modules" in m.group(2):
            nome = m.group(1)
            candidatos = nomes_contrato.get(nome, [])
            if len(candidatos) == 1:
                ns = candidatos[0]
            elif ns_ctx in candidatos:
                ns = ns_ctx
            else:
                falha("namespace de %s incerto (linha %d)" % (nome, i + 1))
            mods = [x for x in crases(m.group(2)) if x in INTERFACES]
            contrato_atual = (ns, nome)
            da_secao[nome] = contrato_atual
            mods_atual = set(mods)
            junta(contrato_atual, mods)
            if "no global element" in m.group(2):
                sem_global.add(contrato_atual)
            # Its table follows.
            j = i + 1
            while j < len(linhas) and not linhas[j].startswith("| Element |"):
                if linhas[j].startswith("**`") or linhas[j].startswith("# "):
                    break
                # The description may state how many elements the table has.
                n = re.search(r"\b(\d+) elements\b", linhas[j])
                if n and contrato_atual not in anunciados:
                    anunciados[contrato_atual] = (int(n.group(1)), j + 1)
                j += 1
            if j < len(linhas) and linhas[j].startswith("| Element |"):
                lista = []
                j += 2
                while j < len(linhas) and linhas[j].startswith("|"):
                    celulas = [c.strip() for c in linhas[j].strip().strip("|").split("|")]
                    usa_lista_primitiva(celulas[1], mods)
                    if ns in PREENCHIDOS:
                        el = {"name": crases(celulas[0])[0], "type": tipo_ref(celulas[1], ns, cat),
                              "flags": flags_de(celulas[2])}
                        lista.append(el)
                    j += 1
                if ns in PREENCHIDOS:
                    elementos[contrato_atual] = lista
                i = j
                continue
        # Ownership table: what each contract's destructor releases, to check the element tables by.
        if re.match(r"^\| Contract[^|]*\| Lists", l):
            j = i + 2
            while j < len(linhas) and linhas[j].startswith("|"):
                celulas = [c.strip() for c in linhas[j].strip().strip("|").split("|")]
                for nome, ns in nomes_dono(celulas[0], {}):
                    chave = (ns, nome) if ns else da_secao.get(nome)
                    if chave is None:
                        falha("tabela de posse: %s fora da seção (linha %d)" % (nome, j + 1))
                    posses.append((chave, j + 1, celulas[1], celulas[2]))
                j += 1
            i = j
            continue
        # List bullet with its modules.
        m = re.match(r"^- `([^`]+)` \(`([^`]+)`\): list of (.*)$", l)
        if m:
            mods = re.search(r"modules ([^.;]*)", m.group(3))
            if mods:
                junta((m.group(2), m.group(1)), [x for x in crases(mods.group(1)) if x in INTERFACES])
        # Enumeration entry.
        m = re.match(r"^- `([^`]+)` \((\d+) values; modules ([^)]*)\): (.*)$", l)
        if m:
            nome = m.group(1)
            ns = next((k for k, c in cat.items() if nome in c["enum"] and (k == ns_ctx or ns_ctx is None)), None)
            if ns is None:
                ns = next(k for k, c in cat.items() if nome in c["enum"])
            junta((ns, nome), [x for x in crases(m.group(3)) if x in INTERFACES])
            vals = crases(m.group(4).split(". Used by")[0])
            if len(vals) != int(m.group(2)):
                falha("%s: %d valores, %s anunciados" % (nome, len(vals), m.group(2)))
            if ns in ENUMERACOES:
                valores[(ns, nome)] = vals
        m = re.match(r"^The namespace declares one list type: `([^`]+)` \(`([^`]+)`\).*declared by `([^`]+)`", l)
        if m:
            junta((m.group(2), m.group(1)), [MODULO_DA_INTERFACE[m.group(3)]])
        # Table rows that name their modules in a column, or that belong to an interface's section.
        if l.startswith("|") and contrato_atual is None:
            celulas = [c.strip() for c in l.strip().strip("|").split("|")]
            ultima = [x for x in crases(celulas[-1]) if x in INTERFACES]
            if ultima and re.match(r"^`[A-Za-z_0-9]+`$", celulas[0]):
                nome = crases(celulas[0])[0]
                if nome in cat.get("ZUR.WebService", {}).get("contract", []):
                    junta(("ZUR.WebService", nome), ultima)
                usa_lista_primitiva(l, ultima)
            elif interface_da_secao:
                usa_lista_primitiva(l, [interface_da_secao])
        i += 1

    for chave, mods in usos_listas.items():
        if chave not in modulos:
            modulos[chave] = set(mods)

    elementos.update(le_envelopes(linhas, cat))
    operacoes = le_operacoes(linhas, cat)
    ordens = ordem_de_registro(linhas)

    # What the description states elsewhere must agree with the element tables.
    erros = confere_operacoes(linhas, operacoes)
    if set(operacoes) != set(INTERFACES):
        erros.append("interfaces sem tabela de operações: %s" % sorted(set(INTERFACES) - set(operacoes)))
    for ns, c in cat.items():
        if ns in PREENCHIDOS:
            erros += ["%s (%s) sem tabela de elementos" % (n, ns) for n in c["contract"] if (ns, n) not in elementos]
    for chave, (n, linha) in anunciados.items():
        if chave in elementos and len(elementos[chave]) != n:
            erros.append("%s: %d elementos anunciados (linha %d), a tabela tem %d" % (chave, n, linha, len(elementos[chave])))
    for chave, linha, listas_txt, objetos_txt in posses:
        if chave[0] in PREENCHIDOS:
            erros += confere_posse(chave, linha, listas_txt, objetos_txt, elementos.get(chave) or [])
    if erros:
        falha("a descrição não confere:\n  " + "\n  ".join(erros))

    os.makedirs(destino, exist_ok=True)
    faltam = []
    for ns, c in cat.items():
        tipos = []
        for n in c["contract"]:
            t = {"kind": "contract", "name": n, "globalElement": (ns, n) not in sem_global,
                 "elements": elementos.get((ns, n))}
            tipos.append(t)
        for n in c["list"]:
            if n in ITENS_PRIMITIVOS:
                item, nome_item = {"kind": ITENS_PRIMITIVOS[n]}, ITENS_PRIMITIVOS[n]
            elif n in SEM_ITEM_PADRAO:
                ins, inome = SEM_ITEM_PADRAO[n]
                item, nome_item = {"kind": "contract", "ns": ins, "name": inome}, inome
            else:
                inome = n[len("ArrayOf"):]
                item = tipo_ref("`%s`" % inome, ns, cat)
                nome_item = inome
            tipos.append({"kind": "list", "name": n, "item": item, "itemElement": nome_item})
        for n in c["enum"]:
            tipos.append({"kind": "enum", "name": n, "values": valores.get((ns, n))})
        for n in c["string"]:
            tipos.append({"kind": "string", "name": n})
        for t in tipos:
            mods = modulos.get((ns, t["name"]))
            if ns == "Service":
                mods = {"InvoiceCareServicesSoap"}
            if not mods:
                faltam.append("%s (%s)" % (t["name"], ns))
                mods = set()
            t["modules"] = [x for x in INTERFACES if x in mods]
        if ns in ordens:
            # The module registers these types in an order of its own.
            ordem = ordens[ns]
            if sorted(ordem) != sorted(t["name"] for t in tipos):
                falha("ordem de registro de %s não cobre seus tipos" % ns)
            tipos.sort(key=lambda t: ordem.index(t["name"]))
        esquema = {"namespace": ns, "clr": c["clr"], "types": tipos}
        nome_arq = re.sub(r"[^A-Za-z0-9_]", "_", ns) + ".json"
        with open(os.path.join(destino, nome_arq), "w", encoding="utf-8") as f:
            f.write(formata(esquema))
    with open(os.path.join(destino, "operacoes.json"), "w", encoding="utf-8") as f:
        linha = lambda x: json.dumps(x, ensure_ascii=False)
        blocos = []
        for interface in INTERFACES:
            blocos.append(" %s: [\n%s\n ]" % (linha(interface), ",\n".join("  " + linha(o) for o in operacoes[interface])))
        f.write("{\n" + ",\n".join(blocos) + "\n}\n")
    with open(os.path.join(destino, "ordem.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps(list(cat), ensure_ascii=False, indent=1) + "\n")
    if faltam:
        falha("tipos sem módulo: " + ", ".join(faltam))


if __name__ == "__main__":
    main()

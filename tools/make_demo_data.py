#!/usr/bin/python3
"""Makes a realistic vehicle data document for a portal, of any size.

The document has the layout the exports read: /document/DataVOS/DataVO (one
record per vehicle advert), InfosSRS/InfosSR (showroom contact overrides),
LiensImagesS/LiensImages (photo rows), LiensEquipementsS/LiensEquipements (the
equipment code table) and Aliases. The data are those of a group of French
dealerships: several dealer clients with their showrooms, accented text, a town
with an apostrophe, sellers, equipment codes, overrides that apply and others
that do not.

With --images, every photo row also gets its two small JPEG files (the photo
and its companion "m.jpg"), as the photo folder holds them.

Usage:
  make_demo_data.py --portal LARGUS --vehicles 40 --out DIR_OR_FILE [--images DIR]
                    [--photos N] [--seed N] [--encoding UTF-8]

Standard library only; the same seed gives the same bytes.
"""

import argparse
import os
import random
import struct
import sys
from xml.sax.saxutils import escape

# ---------------------------------------------------------------------------
# The group: dealer clients, their showrooms, sellers.

CLIENTS = [
    {"id": "10452", "name": "Dorvane Automobiles Lille", "sites": [
        {"key": "LILLE", "ref": "LILLE", "town": "Lille", "zip": "59000", "tel": "03 20 41 52 60",
         "mail": "lille@dorvane-auto.example"},
        {"key": "ROUBAIX", "ref": "ROUBAIX", "town": "Roubaix", "zip": "59100", "tel": "03 20 70 11 84",
         "mail": "roubaix@dorvane-auto.example"},
        {"key": "VILLENEUVE D'ASCQ", "ref": "VILLENEUVE", "town": "Villeneuve-d'Ascq", "zip": "59650",
         "tel": "03 28 37 90 12", "mail": "vda@dorvane-auto.example"},
    ]},
    {"id": "20871", "name": "Garage du Hainaut", "sites": [
        {"key": "VALENCIENNES", "ref": "VALENCIENNES", "town": "Valenciennes", "zip": "59300",
         "tel": "03 27 46 21 09", "mail": "contact@garage-hainaut.example"},
        {"key": "MAUBEUGE", "ref": "MAUBEUGE", "town": "Maubeuge", "zip": "59600", "tel": "03 27 62 38 45",
         "mail": "maubeuge@garage-hainaut.example"},
    ]},
    {"id": "31204", "name": "Côte d'Opale Autos", "sites": [
        {"key": "BOULOGNE", "ref": "BOULOGNE", "town": "Boulogne-sur-Mer", "zip": "62200",
         "tel": "03 21 87 14 50", "mail": "boulogne@opale-autos.example"},
        {"key": "CALAIS", "ref": "CALAIS", "town": "Calais", "zip": "62100", "tel": "03 21 96 05 77",
         "mail": "calais@opale-autos.example"},
    ]},
    {"id": "40388", "name": "Picardie Véhicules d'Occasion", "sites": [
        {"key": "AMIENS", "ref": "AMIENS", "town": "Amiens", "zip": "80000", "tel": "03 22 91 63 28",
         "mail": "amiens@picardie-vo.example"},
        {"key": "COMPIEGNE", "ref": "COMPIEGNE", "town": "Compiègne", "zip": "60200", "tel": "03 44 20 47 31",
         "mail": "compiegne@picardie-vo.example"},
        {"key": "SAINT-QUENTIN", "ref": "STQUENTIN", "town": "Saint-Quentin", "zip": "02100",
         "tel": "03 23 64 12 98", "mail": "stquentin@picardie-vo.example"},
    ]},
]

SELLERS = ["STANDARD", "Standard", "Jérôme Lefèvre", "Hélène Dupré", "François Cœurdevey",
           "Amélie Béthune", "Noël Maës", "Zoé Crépin", "Loïc Hébert", "STANDARD"]

# ---------------------------------------------------------------------------
# The vehicles: makes, models, versions (the version repeats the model, as the
# dealers' software writes it), body types as the stock lists them.

MODELS = [
    ("Renault", "Clio", ["Clio IV 1.5 dCi 90 Business", "Clio 0.9 TCe 90 Limited", "CLIO 1.2 16v 75 Zen"],
     ["Citadine", "Berline"]),
    ("Renault", "Mégane", ["Mégane III Estate 1.5 dCi 110 Bose", "Mégane 1.3 TCe 140 Intens"], ["Break", "Berline"]),
    ("Renault", "Kangoo", ["Kangoo Express 1.5 dCi 75 Grand Confort"], ["Fourgon", "Société"]),
    ("Peugeot", "308", ["308 SW 1.6 BlueHDi 120 Allure", "308 1.2 PureTech 130 GT Line"], ["Break", "Berline"]),
    ("Peugeot", "3008", ["3008 1.5 BlueHDi 130 EAT8 Crossway"], ["4x4", "SUV"]),
    ("Peugeot", "Partner", ["Partner Tepee 1.6 HDi 92 Outdoor"], ["Monospace", "société"]),
    ("Citroën", "C3", ["C3 1.2 PureTech 82 Feel", "C3 Picasso 1.6 HDi 90 Exclusive"], ["citadine", "Monospace"]),
    ("Citroën", "C4 Picasso", ["C4 Picasso 2.0 BlueHDi 150 Intensive"], ["Monospace"]),
    ("VW", "Golf", ["Golf VII 2.0 TDI 150 Carat DSG6", "Golf 1.4 TSI 125 Cup"], ["Berline", "Coupé"]),
    ("VW", "Polo", ["Polo 1.0 TSI 95 Lounge"], ["Citadine"]),
    ("vw", "Transporter", ["Transporter 2.0 TDI 102 Fourgon tôlé"], ["Fourgon"]),
    ("Dacia", "Duster", ["Duster 1.5 dCi 110 4x4 Prestige"], ["4X4", "4x2"]),
    ("Toyota", "Yaris", ["Yaris Hybride 100h Dynamic"], ["Citadine"]),
    ("Toyota", "Hilux", ["Hilux 2.4 D-4D Double Cabine Légende"], ["Pick Up"]),
    ("Mercedes-Benz", "Classe A", ["Classe A 180 d Business Line"], ["Berline"]),
    ("BMW", "Série 2", ["Série 2 Cabriolet 218i Luxury"], ["Cabriolet"]),
    ("Mazda", "MX-5", ["MX-5 2.0 Skyactiv-G 160 Sélection"], ["Cabriolet", "Coupé"]),
    ("Škoda", "Octavia", ["Octavia Combi 2.0 TDI 150 Style"], ["Break"]),
]

ENERGIES = ["Diesel", "Essence", "Hybride", "Electrique", "GPL"]
GEARBOXES = ["Manuelle", "Automatique", "MANUELLE", "automatique", "Automatique séquentielle"]
COLOURS = ["Gris Platine", "Blanc Glacier", "Noir Étoilé", "Rouge Flamme", "Bleu Océan",
           "Beige Dune", "Gris Cassiopée", "Vert Émeraude", "Argent \"métal\""]
DOORS = ["5 portes", "3 portes", "5", "4p", "2", ""]
WARRANTIES = ["12 mois", "6 mois", "24 mois", "3", "", "Constructeur"]

# Equipment codes (as the stock software writes them) and their labels.
EQUIPMENT = {
    "interior": [("Clim", "Climatisation"), ("ClimAuto", "Climatisation automatique"),
                 ("RadCD", "Autoradio CD"), ("RadMP3", "Autoradio MP3"), ("RadCass", "Autoradio cassette"),
                 ("GPS", "Navigation GPS"), ("SCuir", "Sièges cuir"), ("SChauf", "Sièges chauffants"),
                 ("SElect", "Sièges électriques"), ("RegVit", "Régulateur de vitesse"),
                 ("DirAss", "Direction assistée"), ("VitreElect", "Vitres électriques"),
                 ("BluToo", "Bluetooth"), ("S1/3", "Banquette 1/3 - 2/3")],
    "exterior": [("JantAll", "Jantes alliage"), ("ToitOuvr", "Toit ouvrant"), ("ToitPano", "Toit panoramique"),
                 ("RetrElec", "Rétroviseurs électriques"), ("AttRem", "Attelage remorque"),
                 ("PMat", "Peinture métallisée"), ("AntiBrou", "Antibrouillards"), ("PNeige", "Pneus neige"),
                 ("PorBag", "Porte-bagages"), ("VerCent", "Verrouillage centralisé")],
    "safety": [("ABS", "ABS"), ("ESP", "Contrôle de trajectoire (ESP)"), ("AirbagCond", "Airbag conducteur"),
               ("AirbagPass", "Airbag passager"), ("AirbagLat", "Airbags latéraux"), ("Alarm", "Alarme"),
               ("AntiDem", "Anti-démarrage"), ("AntiPat", "Antipatinage"), ("RPS", "Radar de recul")],
    "complement": [("FiltPart", "Filtre à particules"), ("PotCat", "Pot catalytique"),
                   ("EquHandi", "Équipement handicapé"), ("CarnEnt", "Carnet d'entretien"),
                   ("1erMain", "Première main")],
}

# ---------------------------------------------------------------------------
# Generic building blocks: records, the common record sets, the document.


def element(name, value):
    return "<%s>%s</%s>" % (name, escape(value), name)


def record(name, fields):
    return "<%s>%s</%s>" % (name, "".join(element(k, v) for k, v in fields), name)


def code_list(rng, group, low, high):
    """A code list as stored: each code enclosed in ";", sometimes empty."""
    count = rng.randint(low, high)
    if count == 0:
        return ""
    codes = rng.sample([code for code, _ in EQUIPMENT[group]], min(count, len(EQUIPMENT[group])))
    return ";" + ";".join(codes) + ";"


def make_vehicle(rng, number):
    """The portal-neutral facts of one advert."""
    client = CLIENTS[rng.randrange(len(CLIENTS))]
    site = client["sites"][rng.randrange(len(client["sites"]))]
    make, model, versions, bodies = MODELS[rng.randrange(len(MODELS))]
    seller = SELLERS[rng.randrange(len(SELLERS))]
    year = rng.randint(2012, 2023)
    # Most adverts carry the site's switchboard number (which the showroom
    # overrides replace), a few a seller's mobile.
    own_phone = rng.random() < 0.8
    return {
        "idVO": str(100000 + number),
        "idNVO": str(5000 + number * 3),
        "client": client,
        "site": site,
        # The stock software writes the site key in any letter case.
        "site_key": site["key"] if rng.random() < 0.7 else site["key"].lower(),
        "expo": site["ref"] if rng.random() < 0.5 else client["sites"][0]["ref"],
        "make": make,
        "model": model,
        "version": rng.choice(versions),
        "body": rng.choice(bodies),
        "energy": rng.choice(ENERGIES),
        "power": str(rng.choice([4, 5, 6, 7, 8, 9, 11])),
        "plate": "%s-%03d-%s" % (rng.choice(["AB", "CK", "DL", "EF", "FT", "GH"]), rng.randint(1, 999),
                                 rng.choice(["CD", "ZP", "KL", "MN", "RT"])),
        "vin": "VF%s%012d" % (rng.choice(["1RF", "3LC", "7SA", "WZZ"]), rng.randint(0, 10**12 - 1)),
        "mec": "%02d/%02d/%d" % (rng.randint(1, 28), rng.randint(1, 12), year),
        "km": str(rng.randint(5, 180) * 1000 + rng.randint(0, 999)),
        "colour": rng.choice(COLOURS),
        "gearbox": rng.choice(GEARBOXES),
        "doors": rng.choice(DOORS),
        "warranty": rng.choice(WARRANTIES),
        "interior": code_list(rng, "interior", 0, 5),
        "exterior": code_list(rng, "exterior", 0, 4),
        "safety": code_list(rng, "safety", 0, 4),
        "complement": code_list(rng, "complement", 0, 2),
        "seller": seller,
        "phone": site["tel"] if own_phone else "06 %02d %02d %02d %02d" % tuple(rng.randint(0, 99) for _ in range(4)),
        "mail": site["mail"] if own_phone else "vendeur%d@dorvane-auto.example" % rng.randint(1, 40),
        "price": str(rng.randint(40, 450) * 100 - 10),
    }


def override_rows():
    """Showroom contact overrides: most sites publish a call centre number and
    a showroom address instead of the switchboard stored with the vehicles."""
    rows = []
    for client in CLIENTS:
        for index, site in enumerate(client["sites"]):
            if index == 1:
                continue  # this showroom publishes its own contact details
            rows.append([("idSite", site["key"]), ("Site", site["town"]),
                         ("Telephone", site["tel"]), ("SRTel", "0 800 %s" % site["tel"][-8:]),
                         ("Mail", site["mail"]), ("SRMail", "annonces." + site["mail"])])
    # A row whose telephone matches no advert: it must change nothing.
    rows.append([("idSite", "LILLE"), ("Site", "Lille"), ("Telephone", "03 20 00 00 00"),
                 ("SRTel", "03 20 99 99 99"), ("Mail", "ancien@dorvane-auto.example"),
                 ("SRMail", "nouveau@dorvane-auto.example")])
    return rows


def photo_names(rng, vehicle, photos):
    count = photos if photos is not None else rng.choice([0, 1, 3, 4, 6, 8, 9, 10, 10, 12])
    return ["%s_%02d" % (vehicle["idVO"], n) for n in range(1, count + 1)]


def equipment_rows():
    return [[("AbbrEquip", code.upper()), ("LibelleEquipement", label)]
            for group in ("interior", "exterior", "safety", "complement")
            for code, label in EQUIPMENT[group]]


# ---------------------------------------------------------------------------
# Portal documents: each portal names the vehicle fields its own way.


def largus_fields(vehicle):
    site = vehicle["site"]
    return [
        ("idVO", vehicle["idVO"]), ("idNVO", vehicle["idNVO"]), ("id-Client", vehicle["client"]["id"]),
        ("RefSite", vehicle["client"]["sites"][0]["ref"]), ("RefExpo", vehicle["expo"]),
        ("RefVille", site["zip"]), ("id_Track", vehicle["site_key"]), ("InfoVille", site["town"]),
        ("Marque", vehicle["make"]), ("Modele", vehicle["model"]), ("Version", vehicle["version"]),
        ("TypeCarrosserie", vehicle["body"]), ("Energie", vehicle["energy"]), ("Puissance", vehicle["power"]),
        ("Immatriculation", vehicle["plate"]), ("Chassis", vehicle["vin"]), ("MEC", vehicle["mec"]),
        ("Kilometrage", vehicle["km"]), ("Couleur", vehicle["colour"]),
        ("TypeBoiteVitesse", vehicle["gearbox"]), ("NombreDePortes", vehicle["doors"]),
        ("Garantie", vehicle["warranty"]), ("EqutInterieur", vehicle["interior"]),
        ("EqutExterieur", vehicle["exterior"]), ("EqutSecurite", vehicle["safety"]),
        ("InfoComplement", vehicle["complement"]), ("nomvendeur", vehicle["seller"]),
        ("telephone", vehicle["phone"]), ("email", vehicle["mail"]), ("CodePostal", site["zip"]),
        ("Ville", site["town"]), ("PrixDuBien", vehicle["price"]),
    ]


PORTALS = {
    "LARGUS": {"file": "ExpDatasLArgus.xml", "fields": largus_fields},
}


def write_document(out, portal, vehicles, photos, seed, encoding, images):
    rng = random.Random(seed)
    fields_of = PORTALS[portal]["fields"]
    photo_rows = []
    with open(out, "w", encoding=encoding, errors="xmlcharrefreplace", newline="") as stream:
        stream.write('<?xml version="1.0" encoding="%s"?>\r\n<document>' % encoding)
        stream.write("<DataVOS>")
        for number in range(1, vehicles + 1):
            vehicle = make_vehicle(rng, number)
            stream.write(record("DataVO", fields_of(vehicle)))
            photo_rows.extend((vehicle["idVO"], name) for name in photo_names(rng, vehicle, photos))
        stream.write("</DataVOS>")
        overrides = override_rows()
        stream.write('<InfosSRS nb="%d" source="stock">' % len(overrides))
        stream.write("".join(record("InfosSR", row) for row in overrides))
        stream.write("</InfosSRS><LiensImagesS>")
        for id_vo, name in photo_rows:
            stream.write(record("LiensImages", [("idVO", id_vo), ("NomImage", name)]))
        stream.write("</LiensImagesS><LiensEquipementsS>")
        stream.write("".join(record("LiensEquipements", row) for row in equipment_rows()))
        stream.write('</LiensEquipementsS><Aliases portail="%s"/></document>\r\n' % portal)
    if images:
        write_photos(images, photo_rows)
    return len(photo_rows)


# ---------------------------------------------------------------------------
# Small real JPEG files: baseline, one colour, 32x24 pixels.

DC_BITS = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]  # the standard luminance DC table
DC_VALUES = list(range(12))


def huffman_codes(bits, values):
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[values[k]] = (code, length)
            code, k = code + 1, k + 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.bytes, self.acc, self.count = bytearray(), 0, 0

    def put(self, value, length):
        for shift in range(length - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> shift) & 1)
            self.count += 1
            if self.count == 8:
                self.bytes.append(self.acc)
                if self.acc == 0xFF:
                    self.bytes.append(0)  # byte stuffing
                self.acc, self.count = 0, 0

    def flush(self):
        while self.count:
            self.put(1, 1)
        return bytes(self.bytes)


def segment(marker, payload):
    return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload


def solid_jpeg(rgb, width=32, height=24):
    r, g, b = rgb
    ycc = [0.299 * r + 0.587 * g + 0.114 * b,
           128 - 0.168736 * r - 0.331264 * g + 0.5 * b,
           128 + 0.5 * r - 0.418688 * g - 0.081312 * b]
    dc_codes = huffman_codes(DC_BITS, DC_VALUES)
    eob = (0, 1)  # the AC table holds the end-of-block code alone
    writer = BitWriter()
    previous = [0, 0, 0]
    for _ in range((width // 8) * (height // 8)):
        for component in range(3):
            dc = int(round(8 * (ycc[component] - 128)))  # quantisation by 1
            diff, previous[component] = dc - previous[component], dc
            size = abs(diff).bit_length()
            writer.put(*dc_codes[size])
            if size:
                writer.put(diff if diff > 0 else diff + (1 << size) - 1, size)
            writer.put(*eob)
    frame = struct.pack(">BHHB", 8, height, width, 3) + b"".join(struct.pack(">BBB", c, 0x11, 0) for c in (1, 2, 3))
    scan = struct.pack(">B", 3) + b"".join(struct.pack(">BB", c, 0x00) for c in (1, 2, 3)) + b"\x00\x3f\x00"
    huffman = (struct.pack(">B", 0x00) + bytes(DC_BITS) + bytes(DC_VALUES)
               + struct.pack(">B", 0x10) + bytes([1] + [0] * 15) + b"\x00")
    return (b"\xff\xd8"
            + segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
            + segment(0xDB, b"\x00" + bytes([1] * 64))
            + segment(0xC0, frame)
            + segment(0xC4, huffman)
            + segment(0xDA, scan)
            + writer.flush()
            + b"\xff\xd9")


def write_photos(folder, photo_rows):
    os.makedirs(folder, exist_ok=True)
    for index, (_, name) in enumerate(photo_rows):
        shade = (40 + index * 37 % 200, 60 + index * 53 % 180, 80 + index * 71 % 160)
        with open(os.path.join(folder, name + ".jpg"), "wb") as photo:
            photo.write(solid_jpeg(shade, 32, 24))
        with open(os.path.join(folder, name + "m.jpg"), "wb") as thumbnail:
            thumbnail.write(solid_jpeg(shade, 16, 16))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--portal", default="LARGUS", type=str.upper, choices=sorted(PORTALS))
    parser.add_argument("--vehicles", type=int, default=40)
    parser.add_argument("--out", required=True,
                        help="the document to write, or a folder to write it in under the portal's file name")
    parser.add_argument("--images", help="folder for the photo files (none written without it)")
    parser.add_argument("--photos", type=int, help="photo rows per vehicle (default: 0 to 12, varying)")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--encoding", default="UTF-8", help="UTF-8, ISO-8859-1, ISO-8859-15 or windows-1252")
    args = parser.parse_args(argv)
    out = args.out
    if os.path.isdir(out):
        out = os.path.join(out, PORTALS[args.portal]["file"])
    elif os.path.dirname(out):
        os.makedirs(os.path.dirname(out), exist_ok=True)
    rows = write_document(out, args.portal, args.vehicles, args.photos, args.seed, args.encoding, args.images)
    print("%s: %d vehicles, %d photo rows" % (out, args.vehicles, rows))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/bin/sh
# Draws the program's compiled-in pictures as XPM files (needs ImageMagick
# and the DejaVu fonts). Run from this folder; the XPMs are committed.
set -e
convert=${CONVERT:-convert}
images=../../../resources/images
mkdir -p "$images"
font=DejaVu-Sans
bold=DejaVu-Sans-Bold
serif=DejaVu-Serif

xpm() { # name file [colours]: turn an image into an XPM whose array is called name
    $convert "$2" +dither -colors "${3:-64}" "xpm:-" | sed -E "s/^static (const )?char \*[^[]*\[\] = \{/static const char *$1[] = {/" > "$1.xpm"
}

# Splash: drawn at twice its screen size and shown with scale factor 2.
$convert -size 998x561 xc:'#243657' \
  -fill '#f2efe6' -font $bold -pointsize 96 -annotate +70+200 'Tarnvell' \
  -fill '#c9d6e8' -font $font -pointsize 40 -annotate +76+270 'Concordances in any script' \
  -fill '#e8c76a' -font $serif -pointsize 54 -annotate +76+380 'λόγος · слово · verbum' \
  -fill '#c9d6e8' -font $font -pointsize 30 -annotate +76+500 'Version 5.1' \
  -stroke '#e8c76a' -strokewidth 4 -fill none -draw 'rectangle 12,12 985,548' \
  /tmp/tvl_splash.png
xpm tvl51splash998x616 /tmp/tvl_splash.png 96

# Window icon: a page with lines and a highlighted key word.
icon() { # size out
    s=$1; r=$((s/8)); w=$((s-1))
    $convert -size ${s}x${s} xc:none -fill '#2f4f7f' -draw "roundrectangle 0,0 $w,$w $r,$r" \
      -fill '#f2efe6' -draw "rectangle $((s/5)),$((s/5)) $((s*4/5)),$((s*4/5))" \
      -fill '#e8b84a' -draw "rectangle $((s*2/5)),$((s*9/20)) $((s*3/5)),$((s*11/20))" \
      -fill '#2f4f7f' -draw "rectangle $((s*1/4)),$((s*3/10)) $((s*3/4)),$((s*3/10+s/24))" \
      -fill '#2f4f7f' -draw "rectangle $((s*1/4)),$((s*13/20)) $((s*3/4)),$((s*13/20+s/24))" \
      "$2"
}
icon 64 /tmp/tvl_icon.png
xpm tvl51x64 /tmp/tvl_icon.png

# Keypad pictures (a block of keys with one marked), triangle icons and the
# lock, in light and dark variants. The keypad is drawn at four scales as
# compiled-in XPMs and as the PNG files of the tool bar's multi-scale image.
keypad() { # size fg key accent out
    s=$1; g=$((s/16)); [ $g -lt 1 ] && g=1
    k=$(( (s - 4*g) / 3 ))
    mvg=""
    for r in 0 1 2; do for c in 0 1 2; do
        x=$((g + c*(k+g))); y=$((g + r*(k+g)))
        fill=$3; [ $r = 1 ] && [ $c = 1 ] && fill=$4
        mvg="$mvg fill '$fill' roundrectangle $x,$y $((x+k-1)),$((y+k-1)) $g,$g"
    done; done
    $convert -size ${s}x${s} xc:none -draw "$mvg" "$5"
}
scale=1
for s in 16 32 48 64; do
  for v in light dark; do
    if [ $v = light ]; then fg='#2f4f7f'; ac='#e8a93a'; suf=''; else fg='#d8e2f0'; ac='#f2c14e'; suf='D'; fi
    keypad $s "$fg" "$fg" "$ac" /tmp/q.png
    xpm ohatquery${suf}_${s}x${s} /tmp/q.png 16
    $convert /tmp/q.png "PNG32:$images/ohq${suf}_${scale}x.png"
    $convert -size ${s}x${s} xc:none -fill "$fg" \
      -draw "polygon $((s/4)),$((s/6)) $((s*5/6)),$((s/2)) $((s/4)),$((s*5/6))" /tmp/t.png
    xpm triangle${suf}_${s}x${s} /tmp/t.png 16
  done
  scale=$((scale+1))
done

# Lock of the keys table and the letter grids, 16 by 16.
for v in light dark; do
  if [ $v = light ]; then fg='#2f4f7f'; hole='#f2efe6'; suf=''; else fg='#d8e2f0'; hole='#1d2b45'; suf='D'; fi
  $convert -size 16x16 xc:none -stroke "$fg" -strokewidth 2 -fill none \
    -draw "arc 4,1 11,12 180,360" -draw "line 4,6 4,8" -draw "line 11,6 11,8" \
    -stroke none -fill "$fg" -draw "roundrectangle 2,7 13,15 1,1" \
    -fill "$hole" -draw "rectangle 7,10 8,12" /tmp/l.png
  xpm lock${suf}_16x16 /tmp/l.png 16
done
